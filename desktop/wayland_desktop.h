#pragma once

// What a Wayland compositor tells before Qt starts: whether it draws title
// bars itself, and its outputs with their size in pixels and their scale.
// Asked once, as Qt would find the compositor.

#include <QSize>
#include <optional>
#include <vector>

namespace desktop {

struct WaylandOutput {
    QSize pixels; // the current mode
    int scale = 1;
};

struct WaylandDesktop {
    bool drawsTitleBars = false;
    std::vector<WaylandOutput> outputs;

    // The output drawn at the highest scale, where Qt draws at that scale.
    std::optional<WaylandOutput> mostScaled() const;
};

// Nothing where no compositor answers.
const std::optional<WaylandDesktop>& askWaylandDesktop();

} // namespace desktop
