#include "wayland_desktop.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstring>
#include <wayland-client.h>

namespace desktop {

namespace {

// No output is drawn larger: a higher scale is a fault.
constexpr std::int32_t kHighestScale = 16;
// X's and Qt's coordinates end here.
constexpr std::int32_t kLargestSide = 0x7fff;

struct Asking {
    bool drawsTitleBars = false;
    WaylandOutputs outputs;
    std::vector<wl_output*> bound;
};

void outputGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    std::int32_t, const char*, const char*, std::int32_t) {}

void outputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                std::int32_t height, std::int32_t) {
    WaylandOutputs::mode(*static_cast<WaylandOutput*>(data), flags, width, height);
}

void outputDone(void*, wl_output*) {}

void outputScale(void* data, wl_output*, std::int32_t factor) {
    WaylandOutputs::scale(*static_cast<WaylandOutput*>(data), factor);
}

void outputText(void*, wl_output*, const char*) {}

const wl_output_listener kOutputListener{outputGeometry, outputMode, outputDone,
                                         outputScale,    outputText, outputText};

void noteGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                std::uint32_t version) {
    auto* asking = static_cast<Asking*>(data);
    // Given this interface, Qt leaves the title bar to the compositor.
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) {
        asking->drawsTitleBars = true;
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && version >= 2) {
        // Its scale comes from version 2 on; it tells its mode and scale in
        // answer to being bound, in the next round trip.
        auto* output =
            static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2));
        asking->bound.push_back(output);
        wl_output_add_listener(output, &kOutputListener, &asking->outputs.announced());
    }
}

void ignoreRemoval(void*, wl_registry*, std::uint32_t) {}

// The compositor's socket, where Qt would connect; null where none can be
// named. Without XDG_RUNTIME_DIR only an absolute WAYLAND_DISPLAY names one,
// and libwayland would say so on stderr besides.
wl_display* connected() {
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") &&
        !qgetenv("WAYLAND_DISPLAY").startsWith('/')) {
        return nullptr;
    }
    return wl_display_connect(nullptr);
}

std::optional<WaylandDesktop> ask() {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qgetenv("XDG_SESSION_TYPE") != QByteArrayLiteral("wayland")) {
        return std::nullopt;
    }
    wl_display* display = connected();
    if (!display) {
        return std::nullopt;
    }
    Asking asking;
    const wl_registry_listener listener{noteGlobal, ignoreRemoval};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &asking);
    // Outputs announced during the second round trip are bound and asked
    // too; what they have not told by its end stays at its defaults.
    const bool answered = wl_display_roundtrip(display) >= 0 && wl_display_roundtrip(display) >= 0;
    for (wl_output* output : asking.bound) {
        wl_output_destroy(output);
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered) {
        return std::nullopt;
    }
    return WaylandDesktop{asking.drawsTitleBars, asking.outputs.all()};
}

} // namespace

WaylandOutput& WaylandOutputs::announced() {
    return outputs_.emplace_back();
}

void WaylandOutputs::mode(WaylandOutput& output, std::uint32_t flags, std::int32_t width,
                          std::int32_t height) {
    if ((flags & WL_OUTPUT_MODE_CURRENT) && width > 0 && height > 0 && width <= kLargestSide &&
        height <= kLargestSide) {
        output.pixels = QSize(width, height);
    }
}

void WaylandOutputs::scale(WaylandOutput& output, std::int32_t factor) {
    if (factor >= 1 && factor <= kHighestScale) {
        output.scale = factor;
    }
}

std::vector<WaylandOutput> WaylandOutputs::all() const {
    return {outputs_.begin(), outputs_.end()};
}

std::optional<WaylandOutput> WaylandDesktop::mostScaled() const {
    std::optional<WaylandOutput> most;
    for (const WaylandOutput& output : outputs) {
        if (!most || output.scale > most->scale) {
            most = output;
        }
    }
    return most;
}

const std::optional<WaylandDesktop>& askWaylandDesktop() {
    static const std::optional<WaylandDesktop> asked = ask();
    return asked;
}

bool waylandCompositorAnswers() {
    wl_display* display = connected();
    if (!display) {
        return false;
    }
    wl_display_disconnect(display);
    return true;
}

} // namespace desktop
