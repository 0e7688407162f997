#pragma once

// Which of Qt's window-system plugins are installed, asked before Qt starts.

#include <QByteArray>

namespace desktop {

// Whether a platform plugin offers `key` ("xcb", "wayland"), from the
// plugins' own metadata, without loading any; `pluginPath`: a folder named
// by -platformpluginpath, looked in first.
bool qtHasPlatformPlugin(const QByteArray& key, const QByteArray& pluginPath);

} // namespace desktop
