/*
 * Turns the values changed by an update into text, for a file that grows with each update and for
 * a closing message. Both use line() and unlistedLine(), so an entry reads the same in either
 * place. append() reports whether the file was written, and message() words its text by such a
 * flag.
 */
#include "tools/schemawright/CleanedValuesReport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fire {

namespace {

// The message lists this many; the file lists all.
constexpr int listedInMessage = 20;

} // namespace

QString CleanedValuesReport::fileName()
{
    return QStringLiteral("Schemawright-cleaned.txt");
}

QString CleanedValuesReport::filePath(const QString& databaseLocation, const QString& programFolder)
{
    const QFileInfo file(databaseLocation);
    // Only an absolute path that exists on this computer gets the file beside it.
    // "server:/data/x.fdb" is not absolute, so its list goes to the program folder.
    if (file.isAbsolute() && file.exists())
        return file.absoluteDir().filePath(fileName());
    return QDir(programFolder).filePath(fileName());
}

QString CleanedValuesReport::line(const CleanedValue& value)
{
    // One arg() call fills all five places in a single pass, so a stored value containing "%1" is
    // not itself replaced.
    return QStringLiteral("%1 (%2) %3: %4 -> %5")
        .arg(value.table, value.key, value.column, value.oldValue, value.newValue);
}

QString CleanedValuesReport::unlistedLine(const UnlistedCleanup& cleanup)
{
    return QStringLiteral("%1, line %2: a clean-up this list cannot read whole ran as written; "
                          "the values it changed are not listed.")
        .arg(cleanup.script)
        .arg(cleanup.line);
}

bool CleanedValuesReport::append(const QString& path, const QString& databaseLocation,
                                 const QString& version, const QList<CleanedValue>& values,
                                 const QList<UnlistedCleanup>& unlisted)
{
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QFile file(path);
    // A list kept from an earlier update is closed to others before more is added.
    if (file.exists() && !file.setPermissions(ownerOnly))
        return false;
    // The permissions are given to open() so that a new file is private from its creation, not
    // only after a later change.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, ownerOnly))
        return false;
    QString text =
        QStringLiteral("Update of %1 to version %2, %3: %4 stored values outside "
                       "their columns' ranges changed (table (key) column: old -> "
                       "new)\n")
            .arg(databaseLocation, version, QDateTime::currentDateTime().toString(Qt::ISODate))
            .arg(values.size());
    for (const CleanedValue& value : values)
        text += line(value) + QLatin1Char('\n');
    for (const UnlistedCleanup& cleanup : unlisted)
        text += unlistedLine(cleanup) + QLatin1Char('\n');
    // The blank line separates this update's entries from the next one's.
    text += QLatin1Char('\n');
    // flush() forces the buffered text out, so that a write error shows up in the result instead
    // of going unnoticed when the file closes.
    return file.write(text.toUtf8()) >= 0 && file.flush();
}

QString CleanedValuesReport::message(const QString& path, bool written,
                                     const QList<CleanedValue>& values,
                                     const QList<UnlistedCleanup>& unlisted)
{
    // With values present the count covers them alone; unlisted clean-ups then appear only as
    // lines below.
    QString text = values.isEmpty()
                       ? QStringLiteral("The update ran %1 clean-ups whose changed values could "
                                        "not be listed; ")
                             .arg(unlisted.size())
                       : QStringLiteral("The update changed %1 stored values that lay outside "
                                        "the ranges their columns now declare; ")
                             .arg(values.size());
    text += written ? QStringLiteral("all are listed in %1.").arg(path)
                    : QStringLiteral("the list could not be written to %1.").arg(path);
    QStringList lines;
    for (const CleanedValue& value : values)
        lines << line(value);
    for (const UnlistedCleanup& cleanup : unlisted)
        lines << unlistedLine(cleanup);
    // Of 23 lines, 20 are shown and "... and 3 more." follows; exactly 20 get no such ending.
    // Unlisted clean-ups come after the values, so they are the first to be cut.
    for (int i = 0; i < lines.size() && i < listedInMessage; ++i)
        text += QLatin1Char('\n') + lines[i];
    if (lines.size() > listedInMessage)
        text += QStringLiteral("\n... and %1 more.").arg(lines.size() - listedInMessage);
    return text;
}

} // namespace fire
