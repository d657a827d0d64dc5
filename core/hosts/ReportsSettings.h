#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace fire {

// A line of a report category section: the file, relative to its folder, and its title.
struct ReportLine {
    QString file;
    QString title;
};

// The program's Reports.ini as the report and manual windows read it, once per window.
// Without ProgramDir the file would be "\Reports.ini" at the root: then the user is told so
// once, every list reads as empty and nothing is written; the same for a file that is there
// but cannot be read (no text of a known encoding, no permission).
class ReportsSettings {
public:
    explicit ReportsSettings(const QString& applicationName);

    bool located() const { return located_; }
    QString fileName() const { return fileName_; }

    // The folder a section's "PATH" names, "no path given" when absent.
    QString folder(const QString& section) const;
    // The lines of a section in file order.
    QList<ReportLine> lines(const QString& section) const;
    // The lines of the nine category sections sorted by the whole line ignoring case, an
    // identical line kept once.
    QList<ReportLine> catalogue() const;

    // Lists a report in a category section under its title, or retitles it there.
    void addLine(const QString& section, const QString& file, const QString& title);

    // "Favorites"/<file> as a boolean; absent is false.
    bool isFavorite(const QString& file) const;
    void setFavorite(const QString& file, bool favorite);
    // The files of "Favorites" whose value is exactly "1", in file order.
    QStringList favoriteFiles() const;

private:
    QString applicationName_;
    QString fileName_;
    bool located_ = false;
};

} // namespace fire
