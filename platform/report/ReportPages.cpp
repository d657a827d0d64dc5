/*
 * Draws laid-out pages on a device, and measures wrapped text for layout and drawing alike.
 * Printing and PDF writing both go through paintPage(), which scales positions from points to the
 * device's dots. Wrapped text is broken by wrappedLines() on a fixed 72 dpi device, so measuring
 * and painting agree on the lines whatever the output. Items name their font family by a small
 * index into one table shared by the whole process and guarded by a lock.
 */
#include "platform/report/ReportPages.h"

#include "platform/report/ReportPreview.h"
#include "platform/report/ReportProgress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <QAbstractPrintDialog>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextLayout>
#include <stdexcept>
#include <tuple>
#include <unordered_map>

namespace fire {

// The painter's origin must already be at the corner of the printable area. Its pen, brush and
// font are as before when the call returns.
void ReportPages::paintPage(QPainter& painter, int index) const
{
    // Fonts go in points, which each device resolves itself; positions are scaled here.
    const double sx = painter.device()->logicalDpiX() / 72.0;
    // On a device of 1200 dpi the scale is 16.67, so a rectangle 72 points wide covers 1200 dots.
    const double sy = painter.device()->logicalDpiY() / 72.0;
    const auto scaled = [&](const QRectF& r) {
        return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
    };
    // A page uses few fonts; each is resolved for the device once.
    std::map<std::tuple<std::uint16_t, double, bool>, std::pair<QFont, QFontMetricsF>> fonts;
    const auto fontFor = [&](const ReportItem& item) -> const std::pair<QFont, QFontMetricsF>& {
        const auto key = std::make_tuple(item.fontFamily.index(), item.fontSize, bool(item.bold));
        auto found = fonts.find(key);
        if (found == fonts.end()) {
            const QFont font = ReportItem::fontOf(item.fontFamily, item.fontSize, item.bold);
            found = fonts.emplace(key, std::make_pair(font, QFontMetricsF(font, painter.device())))
                        .first;
        }
        // The reference stays valid while further fonts are added, since a std::map does not move
        // its entries.
        return found->second;
    };
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.75 * sx);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const ReportPage& page = pages.at(index);
    // Picture items hold no picture themselves: the first takes the page's first picture, the
    // second the next. The order of the items and of the pictures must therefore match.
    std::size_t picture = 0;
    for (const ReportItem& item : page.items) {
        const QRectF r = scaled(item.rect);
        switch (item.kind) {
        case ReportItem::Kind::Text: {
            const auto& [font, metrics] = fontFor(item);
            painter.setFont(font);
            if (item.wrap) {
                // The lines as the layout measured them, each drawn whole: a device that
                // sets the text a little wider breaks no line again and cuts none off.
                const int flags = int((item.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
                                      Qt::TextSingleLine | Qt::TextDontClip);
                for (const ReportItem::Line& line : ReportItem::wrappedLines(
                         item.text, item.fontFamily, item.fontSize, item.bold, item.rect.width())) {
                    // A line's range includes the space or line break it ended on, which would
                    // push centred or right-aligned text out of place.
                    QString shown = item.text.mid(line.start, line.length);
                    while (!shown.isEmpty() &&
                           (shown.back().isSpace() || shown.back() == QChar::LineSeparator))
                        shown.chop(1);
                    painter.drawText(
                        QRectF(r.x(), r.y() + line.top * sy, r.width(), line.height * sy), flags,
                        shown);
                }
                break;
            }
            // Cut by the metrics of the output device, where the text may be wider than it was
            // when measured in points.
            const QString text = metrics.elidedText(item.text, Qt::ElideRight, r.width());
            painter.drawText(r, int(item.align | Qt::AlignVCenter | Qt::TextSingleLine), text);
            break;
        }
        case ReportItem::Kind::Line:
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case ReportItem::Kind::Box:
            painter.drawRect(r);
            break;
        case ReportItem::Kind::Picture: {
            if (picture >= page.pictures.size())
                break;
            const QImage& image = page.pictures[picture++];
            // The picture keeps its proportions and sits at the top left: one of 200 by 100 in a
            // square of 100 is drawn 100 by 50.
            const QSizeF size = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(r.topLeft(), size), image);
            break;
        }
        }
    }
    painter.restore();
}

namespace {

// The families texts name, in the order first named; 0 is the report layer's own font.
struct FontFamilies {
    std::mutex lock;
    // The empty name holds place 0, and fontOf() turns it into the default font. Names are only
    // ever appended, so an index once given out keeps its meaning.
    QStringList names{QString()};
};

// Built on first use, so a family may be named even while other static objects are being set up.
FontFamilies& fontFamilies()
{
    static FontFamilies families;
    return families;
}

} // namespace

ReportFontFamily::ReportFontFamily(const QString& family)
{
    *this = family;
}

// Looks the family up and appends it if it is new, under one lock, so two threads naming the same
// family get the same index. The empty name needs no lock, as its index is fixed.
ReportFontFamily& ReportFontFamily::operator=(const QString& family)
{
    if (family.isEmpty()) {
        index_ = 0;
        return *this;
    }
    FontFamilies& families = fontFamilies();
    const std::lock_guard<std::mutex> locked(families.lock);
    qsizetype found = families.names.indexOf(family);
    if (found < 0) {
        // The last index that fits in 16 bits is 65535, so a list of 65536 names is full. The
        // throw comes before index_ is touched, which leaves the old family in place.
        if (families.names.size() > std::numeric_limits<std::uint16_t>::max())
            throw std::length_error("too many font families in reports");
        families.names << family;
        found = families.names.size() - 1;
    }
    index_ = std::uint16_t(found);
    return *this;
}

QString ReportFontFamily::name() const
{
    FontFamilies& families = fontFamilies();
    // Another thread may be appending, which can move the list's storage; the name is copied out
    // before the lock is released.
    const std::lock_guard<std::mutex> locked(families.lock);
    return families.names.at(index_);
}

// Replaces the separate text buffers of a page by one block, in three passes: give each buffer an
// offset, copy the characters, point the items into the block. Two items sharing the characters of
// "Total" and one with "12" get offsets 0, 0 and 5 in a block of 7. Equal texts in separate
// buffers are not merged, as buffers are told apart by address.
void ReportPage::compact()
{
    items.shrink_to_fit();
    // Where each text's characters go in the block, by the characters it holds now: a text
    // shown by several items holds the same ones.
    std::unordered_map<const QChar*, qsizetype> placed;
    placed.reserve(items.size());
    qsizetype length = 0;
    for (const ReportItem& item : items)
        if (!item.text.isEmpty() && placed.emplace(item.text.constData(), length).second)
            length += item.text.size();
    if (length == 0)
        return;
    // Left unfilled because the next loop writes every character of it.
    QString block(length, Qt::Uninitialized);
    QChar* out = block.data();
    for (const ReportItem& item : items)
        if (!item.text.isEmpty()) {
            const qsizetype at = placed.at(item.text.constData());
            std::copy_n(item.text.constData(), item.text.size(), out + at);
        }
    // Each text a part of the block, which lives while any of them does.
    QString::DataPointer& held = block.data_ptr();
    for (ReportItem& item : items)
        if (!item.text.isEmpty()) {
            const qsizetype at = placed.at(item.text.constData());
            // Building a data pointer from its parts takes over a reference without counting one,
            // so each text adds its own first. Without this the block would be freed while texts
            // still point into it.
            held.d_ptr()->ref();
            item.text =
                QString(QString::DataPointer(held.d_ptr(), held.data() + at, item.text.size()));
        }
}

QFont ReportItem::fontOf(const QString& fontFamily, double fontSize, bool bold)
{
    QFont font(fontFamily.isEmpty() ? QStringLiteral("DejaVu Sans") : fontFamily);
    font.setPointSizeF(fontSize);
    font.setBold(bold);
    return font;
}

namespace {

// Text is measured on a device of 72 dots per inch, where a dot is a point.
QPaintDevice* pointDevice()
{
    static QImage points = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMeter = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &points;
}

} // namespace

std::vector<ReportItem::Line> ReportItem::wrappedLines(const QString& text,
                                                       const QString& fontFamily, double fontSize,
                                                       bool bold, double width)
{
    // The lines as a painter breaks a word-wrapped text: line breaks kept, each line below
    // the leading, on a whole point.
    QString broken = text;
    // One character replaces one, so the starts and lengths found here hold for the caller's text
    // as well.
    broken.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFont font = fontOf(fontFamily, fontSize, bold);
    QTextLayout layout(broken, font, pointDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(font, pointDevice()).leading();
    std::vector<Line> lines;
    double bottom = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Setting the width is what breaks the line, so its length and height can be read only
        // afterwards.
        line.setLineWidth(width);
        const double top = std::ceil(bottom + leading);
        lines.push_back({line.textStart(), line.textLength(), top, line.height()});
        bottom = top + line.height();
    }
    layout.endLayout();
    return lines;
}

qsizetype ReportItem::wrappedFit(const QString& text, const QString& fontFamily, double fontSize,
                                 bool bold, double width, double height)
{
    qsizetype fits = 0;
    for (const Line& line : wrappedLines(text, fontFamily, fontSize, bold, width)) {
        if (line.top + line.height > height)
            break;
        fits = line.start + line.length;
    }
    return fits;
}

// The height is the foot of the last line. An empty text still takes the height of one line of its
// font.
double ReportItem::wrappedHeight(const QString& text, const QString& fontFamily, double fontSize,
                                 bool bold, double width)
{
    const std::vector<Line> lines = wrappedLines(text, fontFamily, fontSize, bold, width);
    if (text.isEmpty() || lines.empty())
        return QFontMetricsF(fontOf(fontFamily, fontSize, bold), pointDevice()).height();
    return lines.back().top + lines.back().height;
}

void ReportPages::preview(QWidget* parent) const
{
    ReportPreview preview(*this, parent);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

// The layout, name and page range are set first so that the dialog opens with them. The dialog
// leaves its choices in the printer, where print() reads the range, copies and collation.
bool ReportPages::choosePrinter(QPrinter& printer, QWidget* parent) const
{
    printer.setPageLayout(pageLayout);
    printer.setDocName(title);
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies);
    dialog.setMinMax(1, pageCount());
    return dialog.exec() == QDialog::Accepted;
}

// print() returns true for a job stopped by its callback too, so the progress is asked whether it
// was cancelled.
ReportPages::Printing ReportPages::printShowingProgress(QPrinter& printer, QWidget* parent) const
{
    ReportProgress progress(title, parent);
    progress.setTotal(pageCount());
    const bool started = print(printer, [&](int sheets) {
        return progress.step(sheets, QStringLiteral("Printing sheet %1...").arg(sheets));
    });
    if (!started)
        return Printing::NotStarted;
    return progress.cancelled() ? Printing::Cancelled : Printing::Done;
}

// The callback runs after each painted sheet with the count so far, copies included, and ends the
// job by returning false. That still counts as true here; false means the painter could not begin
// or end.
bool ReportPages::print(QPrinter& printer, const std::function<bool(int sheets)>& painted) const
{
    int first = 1;
    int last = pageCount();
    // A first page of 0 means no range was set, and a last page of 0 means up to the end. Of ten
    // pages, 2 to 50 prints 2 to 10; a range starting past the end paints no sheet.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    // A printer that makes its own copies gets one; otherwise they are painted here.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const bool collate = printer.collateCopies();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    bool firstSheet = true;
    bool given = false;
    int sheets = 0;
    const auto sheet = [&](int page) {
        // Once stopped, the loops below run on to their end without painting.
        if (given)
            return;
        // begin() has already opened the first sheet, so asking for one here would leave a blank
        // sheet in front.
        if (!firstSheet)
            printer.newPage();
        firstSheet = false;
        paintPage(painter, page - 1);
        if (painted && !painted(++sheets))
            given = true;
    };
    // Two copies of three pages come out as 1 2 3 1 2 3 when collated, and as 1 1 2 2 3 3
    // otherwise.
    if (collate) {
        for (int c = 0; c < copies; ++c)
            for (int page = first; page <= last; ++page)
                sheet(page);
    } else {
        for (int page = first; page <= last; ++page)
            for (int c = 0; c < copies; ++c)
                sheet(page);
    }
    if (given) {
        // Aborted before the painter ends, since end() alone would complete the job with the
        // sheets painted so far.
        printer.abort();
        painter.end();
        return true;
    }
    return painter.end();
}

// Returns false when the painter cannot begin on the file or cannot finish it. The layout is set
// before begin(), which opens the first page with it; newPage() is needed only from the second
// page on.
bool ReportPages::writePdf(const QString& fileName) const
{
    QPdfWriter writer(fileName);
    writer.setPageLayout(pageLayout);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Fire"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0)
            writer.newPage();
        paintPage(painter, page);
    }
    return painter.end();
}

} // namespace fire
