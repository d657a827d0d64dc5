#pragma once

#include <QByteArray>

namespace fire {

// The stored form of a site drawing (the whole of DIAGRAMS.DIAGRAM): a 12-byte header of
// three little-endian 32-bit integers, the signature 0x434F4442 ("BDOC"), the draw aspect
// (always 1, the content) and the number n of bytes that follow, then the n bytes of the
// drawing itself.
class DrawingStream {
public:
    static constexpr quint32 Signature = 0x434F4442;
    static constexpr quint32 ContentAspect = 1;
    static constexpr int HeaderSize = 12;

    static QByteArray Write(const QByteArray& payload);
    // The n bytes of a stored drawing; raises "Invalid stream format" for another signature
    // or a length other than the bytes that follow.
    static QByteArray Read(const QByteArray& blob);
    // The bytes are a compound document of the drawing program used before this one.
    static bool IsCompoundFile(const QByteArray& payload);
};

} // namespace fire
