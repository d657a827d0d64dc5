#include "platform/report/ReportPages.h"

#include "platform/report/ReportProgress.h"

#include <cmath>
#include <map>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QTextLayout>
#include <tuple>

namespace fire {

void ReportPages::paintPage(QPainter& painter, int index) const
{
    // Fonts go in points, which each device resolves itself; positions are scaled here.
    const double sx = painter.device()->logicalDpiX() / 72.0;
    const double sy = painter.device()->logicalDpiY() / 72.0;
    const auto scaled = [&](const QRectF& r) {
        return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
    };
    // A page uses few fonts; each is resolved for the device once.
    std::map<std::tuple<QString, double, bool>, std::pair<QFont, QFontMetricsF>> fonts;
    const auto fontFor = [&](const ReportItem& item) -> const std::pair<QFont, QFontMetricsF>& {
        const auto key = std::make_tuple(item.fontFamily, item.fontSize, item.bold);
        auto found = fonts.find(key);
        if (found == fonts.end()) {
            const QFont font = ReportItem::fontOf(item.fontFamily, item.fontSize, item.bold);
            found = fonts.emplace(key, std::make_pair(font, QFontMetricsF(font, painter.device())))
                        .first;
        }
        return found->second;
    };
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.75 * sx);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const ReportItem& item : pages.at(index).items) {
        const QRectF r = scaled(item.rect);
        switch (item.kind) {
        case ReportItem::Kind::Text: {
            const auto& [font, metrics] = fontFor(item);
            painter.setFont(font);
            if (item.wrap) {
                painter.drawText(r, int(item.align | Qt::AlignTop | Qt::TextWordWrap), item.text);
                break;
            }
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
            const QSizeF size = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(r.topLeft(), size), item.image);
            break;
        }
        }
    }
    painter.restore();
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

qsizetype ReportItem::wrappedFit(const QString& text, const QString& fontFamily, double fontSize,
                                 bool bold, double width, double height)
{
    // The lines as a painter breaks a word-wrapped text: line breaks kept, each line below
    // the leading, on a whole point.
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFont font = fontOf(fontFamily, fontSize, bold);
    QTextLayout layout(lines, font, pointDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(font, pointDevice()).leading();
    double bottom = 0;
    qsizetype fits = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        bottom = std::ceil(bottom + leading) + line.height();
        if (bottom > height)
            break;
        fits = line.textStart() + line.textLength();
    }
    layout.endLayout();
    return fits;
}

double ReportItem::wrappedHeight(const QString& text, const QString& fontFamily, double fontSize,
                                 bool bold, double width)
{
    const QFontMetricsF metrics(fontOf(fontFamily, fontSize, bold), pointDevice());
    if (text.isEmpty())
        return metrics.height();
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
}

void ReportPages::preview(QWidget* parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayout);
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    QObject::connect(
        &dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this, parent](QPrinter* target) {
            // The preview paints every page before it shows: a long report
            // shows how far it got, and the windows keep painting meanwhile.
            ReportProgress progress(title, pageCount(), ReportProgress::previewFromPages,
                                    ReportProgress::Cancel::NotOffered, parent);
            print(*target, [&](int sheets) {
                progress.step(
                    sheets,
                    QStringLiteral("Preparing page %1 of %2...").arg(sheets).arg(pageCount()));
            });
        });
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
        view->fitToWidth();
        // Fitting the page to the width keeps the view's centre, which leaves a one-page
        // report scrolled to its blank middle: while the page is fitted and the first is
        // shown, every new layout starts at the top of page 1.
        QObject::connect(view, &QPrintPreviewWidget::previewChanged, view, [view]() {
            auto* pageView = view->findChild<QGraphicsView*>();
            if (pageView && view->zoomMode() == QPrintPreviewWidget::FitToWidth &&
                view->currentPage() <= 1)
                pageView->verticalScrollBar()->setValue(pageView->verticalScrollBar()->minimum());
        });
    }
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

bool ReportPages::print(QPrinter& printer, const std::function<void(int sheets)>& painted) const
{
    int first = 1;
    int last = pageCount();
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
    int sheets = 0;
    const auto sheet = [&](int page) {
        if (!firstSheet)
            printer.newPage();
        firstSheet = false;
        paintPage(painter, page - 1);
        if (painted)
            painted(++sheets);
    };
    if (collate) {
        for (int c = 0; c < copies; ++c)
            for (int page = first; page <= last; ++page)
                sheet(page);
    } else {
        for (int page = first; page <= last; ++page)
            for (int c = 0; c < copies; ++c)
                sheet(page);
    }
    return painter.end();
}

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
