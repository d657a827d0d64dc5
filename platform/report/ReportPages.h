#pragma once

#include <cstdint>
#include <functional>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;
class QFont;
class QPrinter;
class QWidget;

namespace fire {

// The font family of a text, kept as its place in the table of the families used: a long
// report holds millions of texts and only a few families.
class ReportFontFamily {
public:
    ReportFontFamily() = default;
    // Empty: the report layer's own font.
    ReportFontFamily(const QString& family); // NOLINT: stands where a family name stood
    ReportFontFamily& operator=(const QString& family);

    QString name() const;
    operator QString() const { return name(); } // NOLINT: reads as the name it keeps
    bool isEmpty() const { return index_ == 0; }
    // The same number for the same family, 0 for the report layer's own font.
    std::uint16_t index() const { return index_; }

private:
    std::uint16_t index_ = 0;
};

// One thing laid out on a page, in points from the top left of the printable area.
// A long report holds millions of them: nothing in one that most of them leave empty.
struct ReportItem {
    enum class Kind : std::uint8_t { Text, Line, Box, Picture };
    QRectF rect; // a line runs from its top left to its bottom right
    QString text;
    double fontSize = 9;
    Qt::Alignment align = Qt::AlignLeft;
    ReportFontFamily fontFamily;
    // A picture shows the next of its page's pictures.
    Kind kind = Kind::Text;
    bool bold : 1 = false;
    // Text that breaks into lines at blanks within its width instead of being cut short. It
    // is broken as it was measured, in points, and every device draws those lines.
    bool wrap : 1 = false;

    // One line of a text broken within a width: its characters, and its place in points
    // from the text's top.
    struct Line {
        qsizetype start = 0;
        qsizetype length = 0;
        double top = 0;
        double height = 0;
    };
    static std::vector<Line> wrappedLines(const QString& text, const QString& fontFamily,
                                          double fontSize, bool bold, double width);
    // The height, in points, of a text broken into lines within the width.
    static double wrappedHeight(const QString& text, const QString& fontFamily, double fontSize,
                                bool bold, double width);
    // How many characters of a text broken into lines within the width make the lines that
    // fit in the height: 0 when not even the first one does, the whole length when all do.
    static qsizetype wrappedFit(const QString& text, const QString& fontFamily, double fontSize,
                                bool bold, double width, double height);
    static QFont fontOf(const QString& fontFamily, double fontSize, bool bold);
};

struct ReportPage {
    // A finished page keeps no room to grow, and its texts in one block of its own, each
    // text on it there once however many of its items show it: over thousands of pages
    // that room and a block for every text would take as much again as the pages.
    void compact();

    std::vector<ReportItem> items;
    // The pictures of its picture items, in their order.
    std::vector<QImage> pictures;
};

// A report laid out once; the preview, the printer and the PDF file all paint these pages.
class ReportPages {
public:
    QString title;
    QPageLayout pageLayout;
    std::vector<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }

    // Paints a page on the painter's device, whose origin is the printable area's top left.
    void paintPage(QPainter& painter, int index) const;
    // The printer's page range and copies, collated as it says; false when it cannot start.
    // painted is told the number of sheets done after each; when it answers false, the
    // job is given up.
    bool print(QPrinter& printer, const std::function<bool(int sheets)>& painted = {}) const;
    // The same under a bar with a Cancel, which gives the job up.
    enum class Printing { Done, Cancelled, NotStarted };
    Printing printShowingProgress(QPrinter& printer, QWidget* parent) const;
    // The printer dialog for these pages (copies, page range, collation); false when the
    // user cancels it.
    bool choosePrinter(QPrinter& printer, QWidget* parent) const;
    // False when the file cannot be written.
    bool writePdf(const QString& fileName) const;
    // Shows the pages in the maximised preview at page width until the user closes it.
    void preview(QWidget* parent) const;
};

} // namespace fire
