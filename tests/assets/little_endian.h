#pragma once

// Reading the little-endian fields of bitmap, icon and resource files.

#include <QByteArray>

inline quint32 u16(const QByteArray& b, qsizetype at) {
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8;
}

inline quint32 u32(const QByteArray& b, qsizetype at) {
    return u16(b, at) | u16(b, at + 2) << 16;
}

inline qint32 s32(const QByteArray& b, qsizetype at) {
    return static_cast<qint32>(u32(b, at));
}
