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
    if (file.isAbsolute() && file.exists())
        return file.absoluteDir().filePath(fileName());
    return QDir(programFolder).filePath(fileName());
}

QString CleanedValuesReport::line(const CleanedValue& value)
{
    return QStringLiteral("%1 (%2) %3: %4 -> %5")
        .arg(value.table, value.key, value.column, value.oldValue, value.newValue);
}

bool CleanedValuesReport::append(const QString& path, const QString& databaseLocation,
                                 const QString& version, const QList<CleanedValue>& values)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    QString text =
        QStringLiteral("Update of %1 to version %2, %3: %4 stored values outside "
                       "their columns' ranges changed (table (key) column: old -> "
                       "new)\n")
            .arg(databaseLocation, version, QDateTime::currentDateTime().toString(Qt::ISODate))
            .arg(values.size());
    for (const CleanedValue& value : values)
        text += line(value) + QLatin1Char('\n');
    text += QLatin1Char('\n');
    return file.write(text.toUtf8()) >= 0 && file.flush();
}

QString CleanedValuesReport::message(const QString& path, bool written,
                                     const QList<CleanedValue>& values)
{
    QString text = QStringLiteral("The update changed %1 stored values that lay outside the "
                                  "ranges their columns now declare; ")
                       .arg(values.size());
    text += written ? QStringLiteral("all are listed in %1.").arg(path)
                    : QStringLiteral("the list could not be written to %1.").arg(path);
    for (int i = 0; i < values.size() && i < listedInMessage; ++i)
        text += QLatin1Char('\n') + line(values[i]);
    if (values.size() > listedInMessage)
        text += QStringLiteral("\n... and %1 more.").arg(values.size() - listedInMessage);
    return text;
}

} // namespace fire
