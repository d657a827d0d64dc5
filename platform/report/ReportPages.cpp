#include "platform/report/ReportPages.h"

#include <map>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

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
    std::map<std::pair<double, bool>, std::pair<QFont, QFontMetricsF>> fonts;
    const auto fontFor = [&](const ReportItem& item) -> const std::pair<QFont, QFontMetricsF>& {
        const auto key = std::make_pair(item.fontSize, item.bold);
        auto found = fonts.find(key);
        if (found == fonts.end()) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSizeF(item.fontSize);
            font.setBold(item.bold);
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

bool ReportPages::print(QPrinter& printer) const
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
    const auto sheet = [&](int page) {
        if (!firstSheet)
            printer.newPage();
        firstSheet = false;
        paintPage(painter, page - 1);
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
