/*
 * Compares version texts by splitting them into numbers, so 1.10 ranks above 1.9, where a plain
 * text comparison would put it below.
 */
#include "core/app/DottedVersion.h"

#include <algorithm>
#include <QList>
#include <QRegularExpression>

namespace fire {

namespace {

std::optional<QList<qulonglong>> numbers(const QString& text)
{
    // At most nine digits a part, so no part can overflow its number.
    static const QRegularExpression dotted(QStringLiteral("^\\d{1,9}(\\.\\d{1,9})*$"));
    const QString trimmed = text.trimmed();
    if (!dotted.match(trimmed).hasMatch())
        return std::nullopt;
    QList<qulonglong> parts;
    for (const QString& part : trimmed.split(QLatin1Char('.')))
        parts << part.toULongLong();
    return parts;
}

} // namespace

std::optional<int> DottedVersion::compare(const QString& a, const QString& b)
{
    const auto left = numbers(a);
    const auto right = numbers(b);
    if (!left || !right)
        return std::nullopt;
    // The shorter list reads as 0 past its end: 1.1 against 1.1.2 ties twice, then 0 < 2 gives -1.
    for (qsizetype i = 0; i < std::max(left->size(), right->size()); ++i) {
        const qulonglong l = left->value(i, 0);
        const qulonglong r = right->value(i, 0);
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

} // namespace fire
