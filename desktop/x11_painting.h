#pragma once

namespace desktop {

// How the window's pixels reach an X server, chosen before Qt starts. Qt's
// X platform hands each repaint over in a shared-memory segment and then
// waits for the server to say it is done with it: a round trip, with the
// wake-ups of Qt's X event thread and the window's, for every race tick and
// every blink of a text cursor. The game's window is small and paints a few
// cars at a time, which the socket carries for less; so the segment is not
// used (QT_XCB_NO_MITSHM), unless the player set that variable: Qt goes by
// whether it is set at all, so "0", which would turn the segment off all
// the same, is taken as the player asking for it. Other window systems do
// not read the variable, and on Windows it is left alone.
void paintX11OverTheSocket();

} // namespace desktop
