#pragma once

#include <QString>
#include <QVariant>

namespace fire {

// Duty texts are compared without their trailing blanks: a fixed-width column and the same
// text typed without blanks are one value.
inline QString Unpadded(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

inline bool SameDutyText(const QVariant& stored, const QString& text)
{
    return Unpadded(stored.toString()) == Unpadded(text);
}

} // namespace fire
