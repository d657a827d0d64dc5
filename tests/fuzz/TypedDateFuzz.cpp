/*
 * Lets the first byte choose one of six display formats and reads the remaining bytes as the typed
 * text: the reader may give no date at all, but one it gives must be valid.
 */
#include "FuzzTarget.h"

#include "platform/ui/TypedDateReader.h"

#include <QStringList>

// A date typed into a picker of each display format the program shows.
int fuzzOneInput(const QByteArray& bytes)
{
    static const QStringList formats{QStringLiteral("MM/dd/yyyy"),
                                     QStringLiteral("MM/dd/yy"),
                                     QStringLiteral("MM/dd/yyyy hh:mm"),
                                     QStringLiteral("MM/dd/yyyy h:mm AP"),
                                     QStringLiteral("hh:mm"),
                                     QStringLiteral("h:mm AP")};
    if (bytes.isEmpty())
        return 0;
    // The cast keeps the index from going negative: byte 200 gives 200 % 6 = 2, the third format.
    const QString& format = formats.at(static_cast<unsigned char>(bytes.at(0)) % formats.size());
    const auto read = fire::TypedDateReader::read(QString::fromUtf8(bytes.mid(1)), format);
    if (read && !read->isValid())
        fuzzFault("a typed text was read as an invalid date");
    return 0;
}
