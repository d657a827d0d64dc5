#include "FuzzTarget.h"

#include "platform/text/RtfText.h"

// Rich text from a stored memo: its plain text holds no NUL, which windows would copy on.
int fuzzOneInput(const QByteArray& bytes)
{
    const QString text = fire::RtfText::plainText(QString::fromLatin1(bytes));
    if (fire::RtfText::isRtf(QString::fromLatin1(bytes)) && text.contains(QChar(0)))
        fuzzFault("a NUL in the plain text");
    return 0;
}
