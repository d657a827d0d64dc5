/*
 * Reads and writes the report lists and favourites of an ini file whose place depends on the
 * application name. The constructor decides whether the file can be used and warns the user if
 * not; from then on located_ guards each read and write. No contents are kept here: each call
 * makes its own IniFile on fileName_. catalogue() and favoriteFiles() are both built on lines().
 */
#include "core/hosts/ReportsSettings.h"

#include "platform/os/IniFile.h"
#include "platform/report/ReportsIni.h"
#include "platform/ui/Messages.h"

#include <algorithm>

namespace fire {

namespace {

// Splits at the first "=", so "a.rpt=x=y" gives the title "x=y". Without one, indexOf returns -1
// and both parts become the whole line.
ReportLine split(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return {line.left(equals).trimmed(), line.mid(equals + 1).trimmed()};
}

// Joined from the trimmed parts, so "a.rpt = Fire" and "a.rpt=Fire" count as the same line.
QString whole(const ReportLine& line)
{
    return line.file + QLatin1Char('=') + line.title;
}

} // namespace

ReportsSettings::ReportsSettings(const QString& applicationName)
    : applicationName_(applicationName), fileName_(ReportsIni::path(applicationName)),
      located_(!ReportsIni::programFolder(applicationName).isEmpty())
{
    if (!located_)
        Messages::warning(QStringLiteral("The setting %1 under HKEY_LOCAL_MACHINE\\%2 is missing, "
                                         "so %3 cannot be found: no reports are listed.")
                              .arg(ReportsIni::programDirValue(),
                                   ReportsIni::registryKey(applicationName),
                                   QString::fromLatin1(ReportsIni::fileName)));
    // A file read only in part would list some reports and lose the rest at the next write.
    const QString problem = located_ ? IniFile(fileName_).problem() : QString();
    if (!problem.isEmpty()) {
        Messages::warning(problem + QStringLiteral(": no reports are listed."));
        // From here on the file counts as not found, which also stops addLine and setFavorite from
        // writing to it.
        located_ = false;
    }
}

QString ReportsSettings::folder(const QString& section) const
{
    if (!located_)
        return QString::fromLatin1(ReportsIni::noPath);
    return IniFile(fileName_).readString(section, ReportsIni::pathKey(),
                                         QString::fromLatin1(ReportsIni::noPath));
}

QList<ReportLine> ReportsSettings::lines(const QString& section) const
{
    QList<ReportLine> lines;
    if (!located_)
        return lines;
    for (const QString& line : IniFile(fileName_).readSectionValues(section))
        lines << split(line);
    return lines;
}

QList<ReportLine> ReportsSettings::catalogue() const
{
    QList<ReportLine> all;
    for (const QString& section : ReportsIni::catalogueSections())
        all << lines(section);
    // std::unique drops only neighbours, so the sort must come first and compare the same way.
    // Being stable, it keeps the line of the earlier section when two differ only in case.
    std::stable_sort(all.begin(), all.end(), [](const ReportLine& a, const ReportLine& b) {
        return whole(a).compare(whole(b), Qt::CaseInsensitive) < 0;
    });
    const auto same = [](const ReportLine& a, const ReportLine& b) {
        return whole(a).compare(whole(b), Qt::CaseInsensitive) == 0;
    };
    all.erase(std::unique(all.begin(), all.end(), same), all.end());
    return all;
}

void ReportsSettings::addLine(const QString& section, const QString& file, const QString& title)
{
    if (located_)
        IniFile(fileName_).writeString(section, file, title);
}

bool ReportsSettings::isFavorite(const QString& file) const
{
    return located_ && IniFile(fileName_).readBool(ReportsIni::favoritesSection(), file, false);
}

void ReportsSettings::setFavorite(const QString& file, bool favorite)
{
    if (located_)
        IniFile(fileName_).writeBool(ReportsIni::favoritesSection(), file, favorite);
}

QStringList ReportsSettings::favoriteFiles() const
{
    QStringList files;
    // The title here is the text after "=", already trimmed: "a.rpt= 1" counts, "a.rpt=true" does
    // not.
    for (const ReportLine& line : lines(ReportsIni::favoritesSection()))
        if (line.title == QLatin1String("1"))
            files << line.file;
    return files;
}

} // namespace fire
