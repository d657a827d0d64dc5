#include "core/util/TextHelpers.h"
#include "core/util/NoProgramOpensText.h"

#include "platform/text/DayNumbers.h"
#include "platform/ui/Messages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace fire {

namespace {

int dayNumber(const QDate& date)
{
    if (!date.isValid())
        return badDate;
    // Through the day-month-year form, so a year 0..99 resolves against 1990 as before.
    return dmyToDayNumber(date.day(), date.month(), date.year());
}

} // namespace

QString DayName(int day)
{
    return weekdayName(day);
}

QString FormatPersonName(const QString& first, const QString& middle, const QString& last)
{
    const QString f = first.trimmed();
    const QString m = middle.trimmed();
    const QString l = last.trimmed();
    if (f.isEmpty() && m.isEmpty() && l.isEmpty())
        return {};
    QString name = l + QStringLiteral(", ") + f;
    if (!m.isEmpty())
        name += QLatin1Char(' ') + m.front() + QLatin1Char('.');
    return name;
}

int DaysBetween(QDate first, QDate second)
{
    return dayNumber(second) - dayNumber(first);
}

void OpenURL(const QString& address)
{
    // A path (absolute, or an existing file under the current folder) becomes a file URL.
    const QUrl url = QUrl::fromUserInput(address, QDir::currentPath());
    if (QDesktopServices::openUrl(url))
        return;
    // A file that nothing opens has nothing to do with a web connection.
    if (url.isLocalFile())
        Messages::warning(NoProgramOpensText(url.toLocalFile()));
    else
        Messages::warning(QStringLiteral("A web connection is not available at this time"));
}

QString NoProgramOpensText(const QString& path, const QString& kind)
{
    const QFileInfo file(path);
    return QStringLiteral("No program on this computer opens %1.\n\rThe file is %2")
        .arg(kind.isEmpty() ? file.fileName() : kind,
             QDir::toNativeSeparators(file.absoluteFilePath()));
}

QString DigitsOnly(const QString& value)
{
    QString digits;
    for (const QChar c : value)
        if (c.isDigit())
            digits += c;
    return digits;
}

} // namespace fire
