/*
 * Runs the pdfinfo and pdftotext programs and parses what they print. Both must be found on the
 * path.
 */
#include "tests/support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace fire::test {

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that doesn't start, takes over 30 seconds or exits with an error gives an empty
    // text, which callers see as no match or no lines.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

int PdfText::pageCount(const QString& file)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pages.match(run(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QStringList PdfText::page(const QString& file, int page)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // First and last page are the same number, and the closing "-" sends the text to standard
    // output.
    const QString text =
        run(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
             QStringLiteral("-l"), QString::number(page), file, QStringLiteral("-")});
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // The form feed ending a page counts as a blank too, so it adds no line.
        line = line.replace(blanks, QStringLiteral(" ")).trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

QList<QStringList> PdfText::pages(const QString& file)
{
    QList<QStringList> all;
    // A count of -1 skips the loop and gives an empty list.
    for (int p = 1; p <= pageCount(file); ++p)
        all << page(file, p);
    return all;
}

} // namespace fire::test
