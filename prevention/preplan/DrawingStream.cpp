#include "prevention/preplan/DrawingStream.h"

#include <QtEndian>
#include <stdexcept>

namespace fire {

namespace {

// Byte by byte: read as one word, GCC under the sanitizers takes the empty array's path that
// the callers' size checks exclude and fails the build with a false array-bounds warning.
quint32 wordAt(const QByteArray& bytes, int offset)
{
    quint32 word = 0;
    for (int i = 3; i >= 0; --i)
        word = (word << 8) | static_cast<uchar>(bytes.at(offset + i));
    return word;
}

void appendWord(QByteArray& bytes, quint32 value)
{
    char word[4];
    qToLittleEndian<quint32>(value, word);
    bytes.append(word, 4);
}

} // namespace

QByteArray DrawingStream::Write(const QByteArray& payload)
{
    QByteArray blob;
    blob.reserve(HeaderSize + payload.size());
    appendWord(blob, Signature);
    appendWord(blob, ContentAspect);
    appendWord(blob, static_cast<quint32>(payload.size()));
    blob.append(payload);
    return blob;
}

QByteArray DrawingStream::Read(const QByteArray& blob)
{
    if (blob.size() < HeaderSize || wordAt(blob, 0) != Signature)
        throw std::runtime_error("Invalid stream format");
    const quint32 length = wordAt(blob, 8);
    if (length != static_cast<quint32>(blob.size() - HeaderSize))
        throw std::runtime_error("Invalid stream format");
    return blob.mid(HeaderSize, static_cast<qsizetype>(length));
}

bool DrawingStream::IsCompoundFile(const QByteArray& payload)
{
    static const QByteArray compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    return payload.startsWith(compound);
}

} // namespace fire
