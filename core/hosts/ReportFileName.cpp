/*
 * Turns the name a user typed into the full path of a report file, or into the reason why it
 * cannot be used.
 */
#include "core/hosts/ReportFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace fire {

QString ReportFileName::path(const QString& folder, const QString& typed, QString* error)
{
    QString name = typed.trimmed();
    if (name.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive))
        name.chop(4);
    // Trimmed again because cutting the extension can bare a blank: "Plan .rpt" leaves "Plan " and
    // then "Plan".
    name = name.trimmed();
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9 _-]+$"));
    QString reason;
    if (name.isEmpty())
        reason = QStringLiteral("Please give the report a file name.");
    else if (!allowed.match(name).hasMatch())
        reason = QStringLiteral("The file name \"%1\" may hold only letters, digits, blanks, "
                                "\"-\" and \"_\".")
                     .arg(typed.trimmed());
    // Each later test runs only while reason is empty, so the user reads the first problem found.
    const QDir dir(folder);
    const QString full = dir.absoluteFilePath(name + QStringLiteral(".rpt"));
    if (reason.isEmpty() && QFileInfo(full).absolutePath() != dir.absolutePath())
        reason = QStringLiteral("The file name \"%1\" leaves the report folder.").arg(typed);
    if (reason.isEmpty() && !dir.exists())
        reason = QStringLiteral("The report folder %1 does not exist.").arg(folder);
    // Written on success too, which clears an older text; a null error is allowed.
    if (error)
        *error = reason;
    return reason.isEmpty() ? full : QString();
}

} // namespace fire
