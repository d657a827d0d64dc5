/*
 * Carries code tables out to a text file of fixed columns and back in. Export runs from the
 * VIEWCODES query through FormatLine into a file that appears under its name only when complete.
 * Import first reads and checks the whole file into memory, then files the lines one by one
 * through a stored procedure inside a single transaction. Both directions share the column widths
 * of the class, and both report progress through the same filter. A bad line, whether found by the
 * check or refused by the database, ends the import as ImportLineFailed with its line number.
 */
#include "core/codes/FireCodeExchangeFile.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QFile>
#include <QList>
#include <QSaveFile>

namespace fire {

namespace {

// Cuts and pads before encoding; as Latin-1 has one byte a character, the result is exactly width
// bytes and the next field starts in its column. "A1" at width 4 becomes "A1" and two blanks.
QByteArray fixed(const QString& value, int width)
{
    // toLatin1 writes "?" for what Latin-1 cannot hold.
    return value.left(width).leftJustified(width, QLatin1Char(' ')).toLatin1();
}

// A line that ends early gives a shorter or empty value, as mid stops at the end of the bytes.
// Only blanks at the end go, since they cannot be told from padding.
QString field(const QByteArray& bytes, int from, int width)
{
    QString value = QString::fromLatin1(bytes.mid(from, width));
    qsizetype end = value.size();
    while (end > 0 && value.at(end - 1) == QLatin1Char(' '))
        --end;
    value.truncate(end);
    return value;
}

// Multiplies before dividing, as done / all alone would be 0 until the end; 1 of 3 gives 33. With
// nothing to do the work counts as finished, which also avoids a division by zero.
int percent(qint64 done, qint64 all)
{
    return all > 0 ? static_cast<int>(done * 100 / all) : 100;
}

// Reports a percentage only when it changes, so a long file is not slowed by its bar.
class ProgressSteps {
public:
    // Keeps a reference to the caller's function, so that function has to outlive this object.
    explicit ProgressSteps(const FireCodeExchangeFile::Progress& progress) : progress_(progress) {}
    void report(int value)
    {
        if (progress_ && value != last_) {
            last_ = value;
            progress_(value);
        }
    }

private:
    const FireCodeExchangeFile::Progress& progress_;
    // Starts outside 0 to 100 so that the first report of 0 gets through.
    int last_ = -1;
};

// A spreadsheet's export: the first field in quotes, a comma after it.
bool commaSeparated(const QByteArray& bytes)
{
    if (!bytes.startsWith('"'))
        return false;
    const qsizetype close = bytes.indexOf('"', 1);
    if (close < 0)
        return false;
    // Blanks between the closing quote and the comma are allowed: in '"A" ,' the quote closes at
    // 2, the blank at 3 is skipped and the comma at 4 decides. A title that merely starts with a
    // quoted word has no comma there and is not taken for CSV.
    qsizetype next = close + 1;
    while (next < bytes.size() && bytes.at(next) == ' ')
        ++next;
    return next < bytes.size() && bytes.at(next) == ',';
}

// The text with the columns of the layout's fields for %1 to %5.
QString columnsOfTheLayout(const QString& text)
{
    using File = FireCodeExchangeFile;
    // The widths 50, 4 and 100 give 50, 51, 54, 55 and 154. Each arg fills the lowest marker left,
    // so the order of the calls has to match the numbering.
    return text.arg(File::TitleWidth)
        .arg(File::TitleWidth + 1)
        .arg(File::TitleWidth + File::CodeWidth)
        .arg(File::TitleWidth + File::CodeWidth + 1)
        .arg(File::LineWidth);
}

} // namespace

// The order of the checks matters: a quoted line is usually long enough to yield some title and
// code, so it has to be recognised before the fields are looked at. A missing description is no
// fault.
QString FireCodeExchangeFile::LineFault(const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Without the cast a char may be signed, and an accented letter such as 0xe9 would be
        // negative and count as a control character.
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        // Control characters (NUL, tabs, the C1 range) are in no text of this layout.
        if (byte < 0x20 || (byte >= 0x7f && byte < 0xa0))
            return QStringLiteral("column %1 holds a character that is not text (code %2). "
                                  "This is not a Fire Code exchange file.")
                .arg(i + 1)
                .arg(byte);
    }
    // Read by its columns, its fields would run into each other: a heading of
    // '"Incident Type","111","Building fire","Structure F'.
    if (commaSeparated(bytes))
        return columnsOfTheLayout(
            QStringLiteral("it is quoted, comma-separated text (CSV), not the fixed columns of "
                           "the exchange file: the heading title in columns 1-%1, the code in "
                           "columns %2-%3 and the description in columns %4-%5, each padded "
                           "with blanks. This is not a Fire Code exchange file."));
    const Line line = ParseLine(bytes);
    if (line.title.trimmed().isEmpty() || line.code.trimmed().isEmpty())
        return columnsOfTheLayout(
            QStringLiteral("it does not hold a heading title in columns 1-%1 and a code in "
                           "columns %2-%3 (the description follows in columns %4-%5). This is "
                           "not a Fire Code exchange file."));
    return QString();
}

namespace {

struct FileLine {
    FireCodeExchangeFile::Line line;
    int number = 0;
    qint64 end = 0; // where the next line starts
};

// Every code line of the file; raises ImportLineFailed at the first line that is not one.
QList<FileLine> readLines(QIODevice& file)
{
    QList<FileLine> lines;
    int number = 0;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        // Counted before blank lines are skipped, so the number in a message is the line's real
        // place in the file.
        ++number;
        // LF goes before CR because a line ends in CR LF; a CR left behind would be refused as a
        // control character. The last line may have neither.
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        // The blank line a file may end with is no code.
        if (bytes.isEmpty())
            continue;
        // A line of blanks alone is not empty, so it gets here and is refused for lacking a title.
        const QString fault = FireCodeExchangeFile::LineFault(bytes);
        if (!fault.isEmpty())
            throw ImportLineFailed(number, fault);
        lines.append({FireCodeExchangeFile::ParseLine(bytes), number, file.pos()});
    }
    return lines;
}

} // namespace

// The text promises that nothing was imported, so this may be thrown only before the filing starts
// or where the transaction is then abandoned.
ImportLineFailed::ImportLineFailed(int number, const QString& why)
    : std::runtime_error(
          QStringLiteral("Line %1 of the file could not be imported: %2\nNothing was imported.")
              .arg(number)
              .arg(why)
              .toStdString()),
      lineNumber(number), reason(why)
{
}

QByteArray FireCodeExchangeFile::FormatLine(const Line& line)
{
    return fixed(line.title, TitleWidth) + fixed(line.code, CodeWidth) +
           fixed(line.description, DescriptionWidth) + QByteArrayLiteral("\r\n");
}

FireCodeExchangeFile::Line FireCodeExchangeFile::ParseLine(const QByteArray& bytes)
{
    return {field(bytes, 0, TitleWidth), field(bytes, TitleWidth, CodeWidth),
            field(bytes, TitleWidth + CodeWidth, DescriptionWidth)};
}

int FireCodeExchangeFile::Export(const QString& databaseName, const QString& path,
                                 const Progress& progress)
{
    Query codes(databaseName, QStringLiteral("SELECT TITLE, CODE, DESCRIPTION FROM VIEWCODES "
                                             "ORDER BY TITLE_ID, CODE"));
    codes.open();
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failure on the
    // way leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(
            QStringLiteral("Cannot create %1: %2").arg(path, file.errorString()).toStdString());
    ProgressSteps steps(progress);
    steps.report(0);
    const int all = codes.recordCount();
    int written = 0;
    for (codes.first(); !codes.eof(); codes.next()) {
        file.write(FormatLine(
            {codes.field(0).asString(), codes.field(1).asString(), codes.field(2).asString()}));
        steps.report(percent(++written, all));
    }
    // The writes above are not checked one by one: QSaveFile remembers a failed write and then
    // commit returns false.
    if (!file.commit())
        throw std::runtime_error(
            QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()).toStdString());
    steps.report(100);
    return written;
}

int FireCodeExchangeFile::Import(const QString& databaseName, const QString& path,
                                 const Progress& progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()).toStdString());
    const qint64 size = file.size();
    // The whole file is checked before the first code is filed.
    const QList<FileLine> lines = readLines(file);
    file.close();
    StoredProc process(databaseName, QStringLiteral("PROCESS_FIRECODES"));
    ProgressSteps steps(progress);
    steps.report(0);
    Database& db = Database::byName(databaseName);
    Transaction transaction(db);
    int filed = 0;
    for (const auto& [line, number, end] : lines) {
        try {
            process.paramByName(QStringLiteral("TITLE")).setValue(line.title);
            // The file holds titles and no heading keys, so each line passes 0 here.
            process.paramByName(QStringLiteral("TITLE_ID")).setValue(0);
            process.paramByName(QStringLiteral("CODE")).setValue(line.code);
            process.paramByName(QStringLiteral("DESCRIPTION")).setValue(line.description);
            process.execProc();
        } catch (const std::exception& e) {
            // Adds the line's place in the file to the database's message. The throw leaves the
            // function before the commit, which abandons the lines filed so far.
            throw ImportLineFailed(number, QString::fromUtf8(e.what()));
        }
        ++filed;
        // Progress goes by bytes, not lines: a line ending at byte 312 of 624 reports 50.
        steps.report(percent(end, size));
    }
    transaction.commit();
    steps.report(100);
    return filed;
}

} // namespace fire
