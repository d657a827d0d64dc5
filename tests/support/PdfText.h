#pragma once

#include <QString>
#include <QStringList>

namespace fire::test {

// What poppler's tools read from a PDF file: its page count and the text of each page, with
// runs of blanks made one blank, so that a line reads as printed.
class PdfText {
public:
    // -1 when pdfinfo cannot read the file.
    static int pageCount(const QString& file);
    // The lines of one page (counted from 1), blank lines left out.
    static QStringList page(const QString& file, int page);
    // Every page's lines, in order.
    static QList<QStringList> pages(const QString& file);
};

} // namespace fire::test
