#include "x11_reply.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

namespace desktop {

namespace {

// The value's bytes that the reply holds: the count it states, no more than
// its length says follow the fixed part.
std::size_t heldBytes(const xcb_get_property_reply_t* reply, unsigned format) {
    if (!reply || reply->format != format) {
        return 0;
    }
    const std::uint64_t stated = std::uint64_t(reply->value_len) * (format / 8);
    const std::uint64_t held = std::uint64_t(reply->length) * 4;
    return std::size_t(std::min(stated, held));
}

} // namespace

std::vector<std::uint32_t> propertyLongs(const xcb_get_property_reply_t* reply) {
    const std::size_t bytes = heldBytes(reply, 32);
    std::vector<std::uint32_t> longs(bytes / 4);
    if (!longs.empty()) {
        std::memcpy(longs.data(), xcb_get_property_value(reply), longs.size() * 4);
    }
    return longs;
}

QByteArray propertyBytes(const xcb_get_property_reply_t* reply) {
    const std::size_t bytes = heldBytes(reply, 8);
    return QByteArray(static_cast<const char*>(bytes ? xcb_get_property_value(reply) : ""),
                      qsizetype(bytes));
}

} // namespace desktop
