#include "wayland_desktop.h"

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <wayland-client.h>

namespace desktop {

namespace {

struct Asking {
    WaylandDesktop desktop;
    std::vector<wl_output*> outputs;
};

void outputGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                    std::int32_t, const char*, const char*, std::int32_t) {}

void outputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                std::int32_t height, std::int32_t) {
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        static_cast<WaylandOutput*>(data)->pixels = QSize(width, height);
    }
}

void outputDone(void*, wl_output*) {}

void outputScale(void* data, wl_output*, std::int32_t factor) {
    static_cast<WaylandOutput*>(data)->scale = factor;
}

void outputText(void*, wl_output*, const char*) {}

const wl_output_listener kOutputListener{outputGeometry, outputMode, outputDone,
                                         outputScale,    outputText, outputText};

void noteGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                std::uint32_t version) {
    auto* asking = static_cast<Asking*>(data);
    // Given this interface, Qt leaves the title bar to the compositor.
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) {
        asking->desktop.drawsTitleBars = true;
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 && version >= 2) {
        // Its scale comes from version 2 on.
        asking->desktop.outputs.emplace_back();
        asking->outputs.push_back(
            static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2)));
    }
}

void ignoreRemoval(void*, wl_registry*, std::uint32_t) {}

std::optional<WaylandDesktop> ask() {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qgetenv("XDG_SESSION_TYPE") != QByteArrayLiteral("wayland")) {
        return std::nullopt;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        return std::nullopt;
    }
    Asking asking;
    const wl_registry_listener listener{noteGlobal, ignoreRemoval};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &asking);
    bool answered = wl_display_roundtrip(display) >= 0;
    // The outputs tell their modes and scales in answer to being bound.
    for (std::size_t i = 0; i < asking.outputs.size(); ++i) {
        wl_output_add_listener(asking.outputs[i], &kOutputListener, &asking.desktop.outputs[i]);
    }
    answered = answered && wl_display_roundtrip(display) >= 0;
    for (wl_output* output : asking.outputs) {
        wl_output_destroy(output);
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered) {
        return std::nullopt;
    }
    return asking.desktop;
}

} // namespace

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

} // namespace desktop
