#pragma once

#include <functional>
#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace fire {

// The plain text file in which code tables travel between installations: one code a line,
// the heading title in 50 columns, the code in 4 and the description in 100, each padded
// with blanks and cut to its width, single-byte Latin-1 (a character outside it written
// as "?"), every line ended by CR LF.
class FireCodeExchangeFile {
public:
    static constexpr int TitleWidth = 50;
    static constexpr int CodeWidth = 4;
    static constexpr int DescriptionWidth = 100;
    static constexpr int LineWidth = TitleWidth + CodeWidth + DescriptionWidth;

    struct Line {
        QString title;
        QString code;
        QString description;
    };

    // The line of one code, CR LF included.
    static QByteArray FormatLine(const Line& line);
    // The three fields of one line without its line end: as many characters as there are,
    // up to each width, trailing blanks removed (leading ones stay); beyond the last
    // field nothing is read.
    static Line ParseLine(const QByteArray& bytes);

    // Why a line (without its line end) is no line of this layout: a control character, a
    // spreadsheet's quoted, comma-separated fields, no heading title or code in their
    // columns. Empty when it is one.
    static QString LineFault(const QByteArray& bytes);

    // Percent done, 0 to 100.
    using Progress = std::function<void(int percent)>;

    // Writes every code of VIEWCODES by heading key, then code, into a new or emptied file;
    // answers the lines written. Raises when the file cannot be written.
    static int Export(const QString& databaseName, const QString& path,
                      const Progress& progress = {});
    // Files every line through PROCESS_FIRECODES in one transaction, so a failing line
    // leaves the tables as they were (ImportLineFailed); answers the lines filed. A file
    // with a line that is not of the layout (LineFault) is refused at its first such line
    // before anything is filed.
    static int Import(const QString& databaseName, const QString& path,
                      const Progress& progress = {});
};

// A line of the file that is not a code line, or that the database refused; nothing of the
// file was kept.
class ImportLineFailed : public std::runtime_error {
public:
    ImportLineFailed(int lineNumber, const QString& reason);
    int lineNumber;
    QString reason;
};

} // namespace fire
