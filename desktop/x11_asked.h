#pragma once

// The connection with which the X server is asked before Qt starts. It stays
// open until the program ends: an X server resets when its last client
// leaves, and for that moment takes no connection, so Qt's own must not come
// in the middle of one.

struct xcb_connection_t;

namespace desktop {

// The connection to `display` (null: the environment's), opened on first
// use; null where the server does not answer. `screen`: its screen number.
xcb_connection_t* askedX11Connection(const char* display, int* screen);

} // namespace desktop
