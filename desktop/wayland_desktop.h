#pragma once

// What a Wayland compositor tells before Qt starts: whether it draws title
// bars itself, and its outputs with their size in pixels and their scale.
// Asked once, as Qt would find the compositor.

#include <QSize>
#include <cstdint>
#include <deque>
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

// What the outputs tell as they are announced, in any order, as many as
// come: each output's record keeps its address while more are announced,
// for the listener that writes into it. What no output could truly be is
// left out.
class WaylandOutputs {
public:
    WaylandOutput& announced();
    static void mode(WaylandOutput& output, std::uint32_t flags, std::int32_t width,
                     std::int32_t height);
    static void scale(WaylandOutput& output, std::int32_t factor);
    std::vector<WaylandOutput> all() const;

private:
    std::deque<WaylandOutput> outputs_;
};

// Nothing where no compositor answers or the session is not Wayland's.
const std::optional<WaylandDesktop>& askWaylandDesktop();

// Whether a compositor answers where Qt would connect, named or not.
bool waylandCompositorAnswers();

} // namespace desktop
