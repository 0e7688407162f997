#pragma once

// xcb's replies, owned, and the values of window properties read only as far
// as the reply holds them: what other programs put on the X server is not
// trusted to be the size or the kind it should be.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

class QByteArray;

namespace desktop {

struct FreeXcbReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply> using XcbReply = std::unique_ptr<Reply, FreeXcbReply>;

// Adopts what an xcb_..._reply call returned (null included).
template <typename Reply> XcbReply<Reply> owned(Reply* reply) {
    return XcbReply<Reply>(reply);
}

// The property's 32-bit items (CARDINAL, ATOM, WINDOW); empty where it is of
// another format or holds none.
std::vector<std::uint32_t> propertyLongs(const xcb_get_property_reply_t* reply);

// The property's 8-bit items (STRING, UTF8_STRING).
QByteArray propertyBytes(const xcb_get_property_reply_t* reply);

} // namespace desktop
