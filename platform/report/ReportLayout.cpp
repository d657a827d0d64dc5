/*
 * Lays a report's rows out on pages as positioned texts, lines, boxes and pictures. run() walks
 * the rows once, closing and opening groups where their fields change, and hands each band to
 * place() with a Context naming the row, the sub-row and the range of rows its totals cover.
 * place() moves down the page through y_, breaking it with endPage() and startPage(), and gives a
 * band taller than a page to placeOverPages(). When the layout owns the rows it frees them on the
 * way, so totals needed later are worked out beforehand. The page count is filled in at the end.
 */
#include "platform/report/ReportLayout.h"

#include "platform/os/FreedMemory.h"
#include "platform/report/ReportValueFormat.h"

#include <algorithm>
#include <numeric>
#include <QRegularExpression>

namespace fire {

namespace {

// The rows let go of before their memory goes back to the system.
constexpr int rowsReturnedTogether = 16384;

// Stands for the page count until the last page is laid out.
const QString pagesMarker = QStringLiteral("\x01PAGES\x01");

// A size of 0 or less means "as far as the edge": from 100 in a width of 540 gives 440, and a
// start beyond the edge gives 0.
double extent(double size, double from, double available)
{
    return size > 0 ? size : std::max(0.0, available - from);
}

} // namespace

ReportLayout::ReportLayout(const ReportDefinition& definition, const ReportRows& rows,
                           const QVariantMap& parameters, const QString& title,
                           const QDate& printDate)
    : definition_(definition), rows_(rows), parameters_(parameters), title_(title),
      printDate_(printDate), groupStart_(definition.groups.size(), 0),
      groupEnd_(definition.groups.size(), 0)
{
    fitToPage();
}

// Takes the rows over, so that run() can drop them once they are behind the row being placed.
ReportLayout::ReportLayout(const ReportDefinition& definition, ReportRows&& rows,
                           const QVariantMap& parameters, const QString& title,
                           const QDate& printDate)
    : definition_(definition), owned_(std::move(rows)), releasing_(true), rows_(owned_),
      parameters_(parameters), title_(title), printDate_(printDate),
      groupStart_(definition.groups.size(), 0), groupEnd_(definition.groups.size(), 0)
{
    fitToPage();
}

// The area is the page less its margins: letter paper upright, 612 by 792 points, with margins of
// 36 leaves 540 by 720. Places are counted from the top left of that area.
void ReportLayout::fitToPage()
{
    pages_.title = title_;
    pages_.pageLayout = definition_.pageLayout();
    const QRectF area = pages_.pageLayout.paintRect(QPageLayout::Point);
    width_ = area.width();
    height_ = area.height();
}

ReportPages ReportLayout::run()
{
    // Without a progress function nothing sets stopped_, so the optional holds a value.
    return *run(Progress{});
}

// Gives the pages, or nothing when the progress function asked to stop. The pages are moved out at
// the end and the counters are not reset, so an object serves for one run.
std::optional<ReportPages> ReportLayout::run(const Progress& progress)
{
    progress_ = progress;
    const int groups = int(definition_.groups.size());
    const int count = int(rows_.rows.size());
    // Has to come before the first page, whose header may show such a total, and before any row is
    // released.
    if (releasing_)
        rememberReportTotals();
    startPage();
    place(definition_.reportHeader, Context{count ? 0 : -1, -1, 0, count});
    for (int row = 0; row < count; ++row) {
        // The row just before stays, since groupBreaks() compares with it and the group footers
        // show it. At row 5, rows 0 to 3 are gone.
        releaseBefore(row - 1);
        // The outermost group that changes; the groups inside it end with it, even where their own
        // field stays the same. With three groups and a change in group 1, the footers of 2 and 1
        // come first, then the headers of 1 and 2. A level equal to the number of groups means no
        // change.
        int level = groups;
        for (int g = 0; g < groups; ++g)
            if (row == 0 || groupBreaks(g, row)) {
                level = g;
                break;
            }
        if (row > 0)
            for (int g = groups - 1; g >= level; --g) {
                // A group being closed no longer counts as open, so a page broken by its footer
                // repeats just the headers of the groups around it.
                openGroups_ = g;
                place(definition_.groups[g].footer, Context{row - 1, -1, groupStart_[g], row});
            }
        // Set after the footers, so that a page they break still shows the row they belong to in
        // its page header and footer.
        currentRow_ = row;
        for (int g = level; g < groups; ++g) {
            const ReportGroup& group = definition_.groups[g];
            // With nothing yet below the page's headers, a new page would leave an empty one
            // behind.
            if (group.newPage && row > 0 && y_ > contentTop_) {
                endPage();
                startPage();
            }
            groupStart_[g] = row;
            const int end = groupEnd(g, row);
            groupEnd_[g] = end;
            // The footer comes when most of the group's rows have been released, and a header may
            // be repeated on later pages, so both have their totals worked out while the whole
            // group is still held.
            if (releasing_) {
                rememberTotals(group.header, row, end);
                rememberTotals(group.footer, row, end);
            }
            place(group.header, Context{row, -1, row, end});
            // Raised after the header is placed: had it been raised before, a page broken by this
            // header would show it twice.
            openGroups_ = g + 1;
        }
        // The range is this one row, so a total in a detail band covers the row alone unless it is
        // of the report.
        place(definition_.detail, Context{row, -1, row, row + 1});
        if (!rows_.subRows.empty())
            for (int sub = 0; sub < int(rows_.subRows[row].size()); ++sub)
                place(definition_.subDetail, Context{row, sub, row, row + 1});
        if (stopped_)
            return std::nullopt;
    }
    // No later row closes the groups still open at the end, so their footers are placed here,
    // innermost first.
    if (count > 0)
        for (int g = groups - 1; g >= 0; --g) {
            openGroups_ = g;
            place(definition_.groups[g].footer, Context{count - 1, -1, groupStart_[g], count});
        }
    place(definition_.reportFooter, Context{count ? count - 1 : -1, -1, 0, count});
    endPage();
    if (stopped_)
        return std::nullopt;

    const QString pageCount = QString::number(pages_.pageCount());
    // Each entry names a page and an item on it whose text holds the marker; the count is known
    // now that the last page has ended.
    for (const auto& [page, place] : countShown_)
        pages_.pages[page].items[place].text.replace(pagesMarker, pageCount);
    return std::move(pages_);
}

// Stores each total of the band under the element and range that total() will look for later. A
// total of the whole report is stored under the full range; when it is already known, total()
// gives it back without reading rows that may be gone.
void ReportLayout::rememberTotals(const ReportBand& band, int from, int to)
{
    for (const ReportElement& e : band.elements)
        if (e.kind == ReportElement::Kind::Total)
            totals_[{&e, e.ofReport ? 0 : from, e.ofReport ? int(rows_.rows.size()) : to}] =
                total(e, Context{from, -1, from, to});
}

// Covers totals of the whole report in every band, plus the plain totals of the report footer,
// whose range is the full one too. Plain totals of the report header need no entry, as that band
// is placed before any row is released.
void ReportLayout::rememberReportTotals()
{
    const int count = int(rows_.rows.size());
    // The report footer's totals cover every row, as do those of the report anywhere.
    rememberTotals(definition_.reportFooter, 0, count);
    std::vector<const ReportBand*> bands{&definition_.reportHeader, &definition_.pageHeader,
                                         &definition_.detail, &definition_.subDetail,
                                         &definition_.pageFooter};
    for (const ReportGroup& group : definition_.groups) {
        bands.push_back(&group.header);
        bands.push_back(&group.footer);
    }
    for (const ReportBand* band : bands)
        for (const ReportElement& e : band->elements)
            if (e.kind == ReportElement::Kind::Total && e.ofReport)
                totals_[{&e, 0, count}] = total(e, Context{0, -1, 0, count});
}

// Empties the rows below the given one and keeps their slots, so row numbers stay valid. released_
// remembers how far it got, which means each row is emptied once.
void ReportLayout::releaseBefore(int row)
{
    if (!releasing_)
        return;
    for (; released_ < row; ++released_) {
        owned_.rows[std::size_t(released_)] = QVariantList();
        // Swapping with an empty vector gives the memory up, which clear() would keep as capacity.
        if (!owned_.subRows.empty())
            std::vector<QVariantList>().swap(owned_.subRows[std::size_t(released_)]);
        // The rows were read on a thread of their own, whose freed memory the pages made
        // here cannot take: it goes back to the system as the rows go, so the rows and the
        // pages are never both held whole.
        if ((released_ + 1) % rowsReturnedTogether == 0)
            ReturnFreedMemory();
    }
}

// Remembers the place of each column by name, a missing one too, so the search by name is made
// once per field and not once per row. A negative place means there is no such column.
qsizetype ReportLayout::column(const QString& field) const
{
    auto found = columns_.find(field);
    if (found == columns_.end())
        found = columns_.emplace(field, rows_.column(field)).first;
    return found->second;
}

qsizetype ReportLayout::subColumn(const QString& field) const
{
    auto found = subColumns_.find(field);
    if (found == subColumns_.end())
        found = subColumns_.emplace(field, rows_.subColumn(field)).first;
    return found->second;
}

// Compares a row with the one before it, so row must be at least 1 and both must still be held. A
// group on a column the query does not return never breaks and spans the whole report.
bool ReportLayout::groupBreaks(int level, int row) const
{
    const qsizetype column = this->column(definition_.groups[level].field);
    if (column < 0)
        return false;
    return rows_.rows[row].at(column) != rows_.rows[row - 1].at(column);
}

// Gives the row after the group's last one. An outer change ends the group as well: for rows
// (A,1), (A,1), (B,1), the inner group starting at row 0 ends at 2 although its own field stays 1.
// It reads ahead only, so released rows do not matter.
int ReportLayout::groupEnd(int level, int row) const
{
    const int count = int(rows_.rows.size());
    for (int next = row + 1; next < count; ++next)
        for (int g = 0; g <= level; ++g)
            if (groupBreaks(g, next))
                return next;
    return count;
}

void ReportLayout::startPage()
{
    pages_.pages.emplace_back();
    onPage_ = pages_.pages.size() - 1;
    lowest_ = 0;
    y_ = 0;
    // Keeps place() from sending a tall header to placeOverPages(), which would start another page
    // from inside this one.
    startingPage_ = true;
    // The first page's header shows the first row, as every later one shows the row it
    // continues.
    const int row = currentRow_ < 0 && !rows_.rows.empty() ? 0 : currentRow_;
    // The range is empty, so in the page header and footer only totals of the whole report have
    // rows to work on.
    place(definition_.pageHeader, Context{row, -1, 0, 0});
    // A group continued from the page before shows its header again.
    for (int g = 0; g < openGroups_ && row >= 0; ++g)
        place(definition_.groups[g].header, Context{row, -1, groupStart_[g], groupEnd_[g]});
    // Below the page header and the repeated group headers. Elsewhere y_ > contentTop_ means the
    // page already holds something of its own.
    contentTop_ = y_;
    startingPage_ = false;
}

void ReportLayout::endPage()
{
    // Placing a tall band may have left onPage_ on an earlier page; the footer belongs to the last
    // one.
    onPage_ = pages_.pages.size() - 1;
    const Context context{currentRow_, -1, 0, 0};
    // The footer sits at the foot of the page however far down the content got.
    y_ = footerTop(context);
    const double keep = contentTop_;
    contentTop_ = y_; // the footer never breaks the page
    place(definition_.pageFooter, context);
    contentTop_ = keep;
    pages_.pages[onPage_].compact();
    // Called once for each finished page with the current row and the pages so far. When it
    // returns false, stopped_ makes place() ignore further bands and run() give up.
    if (progress_ && !stopped_ && !progress_(std::max(0, currentRow_), pages_.pageCount()))
        stopped_ = true;
}

// Works out each element's height, how far it moves down, and the height of the whole band. A
// wrapped field at y 0 of height 14 that needs 42 grows by 28: an element at y 14 moves to 42,
// while one at y 5, beside it, stays. The band is at least its stated height and reaches to its
// lowest element.
ReportLayout::BandLayout ReportLayout::measure(const ReportBand& band, const Context& context) const
{
    BandLayout layout;
    layout.height = band.height;
    std::vector<double> growth;
    for (const ReportElement& e : band.elements) {
        layout.heights.push_back(heightOf(e, context));
        growth.push_back(layout.heights.back() - heightOf(e, Context{}));
    }
    // What a wrapped field grows by moves every element that starts below it down as much.
    for (std::size_t i = 0; i < band.elements.size(); ++i) {
        const ReportElement& e = band.elements[i];
        double shift = 0;
        for (std::size_t w = 0; w < band.elements.size(); ++w) {
            const ReportElement& above = band.elements[w];
            if (growth[w] > 0 && e.y >= above.y + above.height)
                shift += growth[w];
        }
        layout.shifts.push_back(shift);
        layout.height = std::max(layout.height, e.y + shift + layout.heights[i]);
    }
    return layout;
}

// Measures a band without wrapped fields once, as its layout is the same for every row. For a band
// that can grow the result is null and the caller measures it per row; that answer is remembered
// too. The band's address is the key, so bands must not move while the layout runs.
const ReportLayout::BandLayout* ReportLayout::fixedLayout(const ReportBand& band)
{
    auto found = fixed_.find(&band);
    if (found == fixed_.end()) {
        const bool grows =
            std::any_of(band.elements.begin(), band.elements.end(), [](const ReportElement& e) {
                return e.kind == ReportElement::Kind::Field && e.wrap;
            });
        std::optional<BandLayout> layout;
        if (!grows)
            layout = measure(band, Context{});
        found = fixed_.emplace(&band, std::move(layout)).first;
    }
    return found->second ? &*found->second : nullptr;
}

// The lowest place content may reach: with 720 points of height and a footer of 30 it is 690. A
// footer with a wrapped field is measured for the given row.
double ReportLayout::footerTop(const Context& context)
{
    const BandLayout* fixed = fixedLayout(definition_.pageFooter);
    return height_ - (fixed ? fixed->height : measure(definition_.pageFooter, context).height);
}

double ReportLayout::heightOf(const ReportElement& e, const Context& context) const
{
    // Rounds up to whole rows: 5 pairs in 2 columns take (5 + 2 - 1) / 2 = 3 rows, so 42 points at
    // a height of 14.
    if (e.kind == ReportElement::Kind::Pairs)
        return e.height * int((e.pairs.size() + e.columns - 1) / e.columns);
    // Without a row (the context of no row) a wrapped field keeps its own height.
    if (e.kind == ReportElement::Kind::Field && e.wrap && context.row >= 0)
        return std::max(e.height,
                        ReportItem::wrappedHeight(
                            ReportValueFormat::text(value(e.field, context), e.format, e.decimals),
                            QString(), e.fontSize, e.bold, extent(e.width, e.x, width_)));
    return e.height;
}

void ReportLayout::place(const ReportBand& band, const Context& context)
{
    // Once stopped, the row being placed goes no further.
    if (band.empty() || stopped_)
        return;
    // Declared out here so that the layout measured for this row lives as long as the reference to
    // it.
    BandLayout grown;
    const BandLayout* fixed = fixedLayout(band);
    const BandLayout& layout = fixed ? *fixed : (grown = measure(band, context));
    const double bottom = footerTop(context);
    // The bands a page starts and ends with never break it.
    if (layout.height > bottom - contentTop_ && !startingPage_ &&
        &band != &definition_.pageFooter) {
        placeOverPages(band, context, layout, bottom);
        return;
    }
    // The band would fit on a page of its own, so it moves there whole. The test on y_ keeps a
    // page without content from being ended.
    if (y_ + layout.height > bottom && y_ > contentTop_ && &band != &definition_.pageFooter) {
        endPage();
        startPage();
    }
    for (std::size_t i = 0; i < band.elements.size(); ++i)
        placeElement(band.elements[i], context, y_ + layout.shifts[i], layout.heights[i]);
    y_ += layout.height;
}

// Splits a band over as many pages as it needs, beginning at the current place. Elements are taken
// from the top down, and spans translate a place in the band into a page and a place on it.
// Wrapped fields are cut between pages; other elements are placed whole.
void ReportLayout::placeOverPages(const ReportBand& band, const Context& context,
                                  const BandLayout& layout, double bottom)
{
    std::vector<std::size_t> order(band.elements.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Sorted by the place after shifting. Elements at the same height keep the definition's order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return band.elements[a].y + layout.shifts[a] < band.elements[b].y + layout.shifts[b];
    });
    // The pages the band runs over: from the place `from` in the band on, its places fall on
    // that page, starting at `top`. An element goes on the page where its place falls, also
    // one beside a text that has run on to later pages.
    struct Span {
        std::size_t page;
        double from;
        double top;
        double contentTop;
    };
    std::vector<Span> spans{{onPage_, 0, y_, contentTop_}};
    // Finds the last span that starts at or above the place: with spans from 0 and from 500, place
    // 480 falls on the first and 520 on the second.
    const auto spanOf = [&](double at) {
        std::size_t k = spans.size() - 1;
        while (k > 0 && spans[k].from > at)
            --k;
        return k;
    };
    // The page after a span's, a new one when the band has reached no further yet.
    const auto after = [&](std::size_t k, double from) {
        if (k + 1 < spans.size())
            return k + 1;
        endPage();
        startPage();
        spans.push_back({onPage_, from, contentTop_, contentTop_});
        return spans.size() - 1;
    };
    const auto placeOn = [&](std::size_t k) { onPage_ = spans[k].page; };
    lowest_ = y_;
    for (const std::size_t i : order) {
        if (stopped_)
            break;
        const ReportElement& e = band.elements[i];
        const double at = e.y + layout.shifts[i];
        const double height = layout.heights[i];
        std::size_t k = spanOf(at);
        // For a span that starts at 500 in the band and at 60 on its page, place 520 comes out at
        // 80.
        double top = spans[k].top + at - spans[k].from;
        if (e.kind != ReportElement::Kind::Field || !e.wrap) {
            // What does not fit below its place goes at the top of the next page.
            if (top + height > bottom && top > spans[k].contentTop) {
                k = after(k, at);
                top = spans[k].top;
            }
            placeOn(k);
            // placeElement() adds e.y itself, so it is taken off here.
            placeElement(e, context, top - e.y, height);
            continue;
        }
        // What fits down to the foot of each page, the rest on the next.
        QString rest = ReportValueFormat::text(value(e.field, context), e.format, e.decimals);
        const double width = extent(e.width, e.x, width_);
        // How much of the band the pieces placed so far took.
        double taken = 0;
        for (;;) {
            // The number of characters of the rest that go between top and the foot of the page.
            const qsizetype fits =
                ReportItem::wrappedFit(rest, QString(), e.fontSize, e.bold, width, bottom - top);
            placeOn(k);
            if (fits >= rest.size() || (fits == 0 && top <= spans[k].contentTop)) {
                // The last part; or a line taller than a page, which goes as it is.
                const double last =
                    std::max(e.height,
                             ReportItem::wrappedHeight(rest, QString(), e.fontSize, e.bold, width));
                addText(QRectF(e.x, top, width, last), rest, e, e.bold, true);
                // Broken, the text may end a little lower than measured whole: what lies
                // below it moves down as much.
                const double over = top + last - (spans[k].top + at + height - spans[k].from);
                // Moving the span's top moves everything placed on this page later. That is done
                // for the last page alone; one the band has already run past keeps its places.
                if (over > 0 && k + 1 == spans.size())
                    spans[k].top += over;
                break;
            }
            if (fits > 0) {
                const QString piece = rest.left(fits);
                const double used =
                    ReportItem::wrappedHeight(piece, QString(), e.fontSize, e.bold, width);
                addText(QRectF(e.x, top, width, used), piece, e, e.bold, true);
                taken += used;
            }
            rest = rest.mid(fits);
            // If this opens a page, its span begins in the band where the text was cut: a field at
            // 100 with 400 placed so far gives 500.
            k = after(k, at + taken);
            if (stopped_)
                break;
            // A page opened by another text may begin further down the band than this one was cut,
            // which would put the rest above the content; it then starts at the content's top.
            top = std::max(spans[k].contentTop, spans[k].top + at + taken - spans[k].from);
        }
    }
    // The band ends below its last element on its last page.
    const Span& last = spans.back();
    onPage_ = pages_.pages.size() - 1;
    // The band's stated end, or the lowest item on the last page if that lies deeper. For a span
    // from 630 at top 60, a band of 900 ends at 60 + 900 - 630 = 330.
    y_ = std::max(last.top + layout.height - last.from, lowest_);
}

void ReportLayout::addText(const QRectF& rect, const QString& text, const ReportElement& e,
                           bool bold, bool wrap)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Text;
    item.rect = rect;
    // The last text of each element is kept, and QString shares its characters between copies, so
    // a value repeated row after row is stored once.
    QString& last = lastTexts_[&e];
    // The same text as before shares its characters: its page holds them once.
    if (text != last)
        last = text;
    item.text = last;
    item.fontSize = e.fontSize;
    item.bold = bold;
    item.align = e.align;
    item.wrap = wrap;
    // Notes the place the item is about to take in its page's list, so this must come before
    // add(). Only text elements are expanded, so a marker is not looked for in the values of the
    // other kinds.
    if (e.kind == ReportElement::Kind::Text && item.text.contains(pagesMarker))
        countShown_.emplace_back(onPage_, pages_.pages[onPage_].items.size());
    add(std::move(item));
}

void ReportLayout::add(ReportItem&& item)
{
    // lowest_ belongs to the last page, so items added to an earlier one do not count. The larger
    // of top and bottom is taken because a rectangle of negative height has its bottom above its
    // top.
    if (onPage_ + 1 == pages_.pages.size())
        lowest_ = std::max(lowest_, std::max(item.rect.top(), item.rect.bottom()));
    pages_.pages[onPage_].items.push_back(std::move(item));
}

// Turns an element into items on the current page. The measured height is used for fields, which
// may have grown; the other kinds keep the height in their definition.
void ReportLayout::placeElement(const ReportElement& e, const Context& context, double top,
                                double height)
{
    using K = ReportElement::Kind;
    const QRectF rect(e.x, top + e.y, extent(e.width, e.x, width_), e.height);
    switch (e.kind) {
    case K::Text:
        addText(rect, expand(e.text, context), e, e.bold);
        return;
    case K::Field:
        addText(QRectF(rect.topLeft(), QSizeF(rect.width(), height)),
                ReportValueFormat::text(value(e.field, context), e.format, e.decimals), e, e.bold,
                e.wrap);
        return;
    case K::Total:
        addText(rect, total(e, context), e, e.bold);
        return;
    case K::Pairs: {
        // The width is shared evenly: 540 points in 2 columns gives 270 each, of which a label of
        // 80 leaves 190 for the value. Pair 3, counted from 0, falls in the second column of the
        // second row.
        const double columnWidth = rect.width() / e.columns;
        for (int i = 0; i < int(e.pairs.size()); ++i) {
            const double x = rect.x() + (i % e.columns) * columnWidth;
            const double y = rect.y() + (i / e.columns) * e.height;
            addText(QRectF(x, y, e.labelWidth, e.height), e.pairs[i].first, e, true);
            addText(
                QRectF(x + e.labelWidth, y, columnWidth - e.labelWidth, e.height),
                ReportValueFormat::text(value(e.pairs[i].second, context), e.format, e.decimals), e,
                e.bold);
        }
        return;
    }
    case K::Line:
    case K::Box: {
        ReportItem item;
        item.kind = e.kind == K::Line ? ReportItem::Kind::Line : ReportItem::Kind::Box;
        item.rect = rect;
        add(std::move(item));
        return;
    }
    case K::Picture: {
        const QImage image = QImage::fromData(value(e.field, context).toByteArray(), "JPEG");
        // An empty column, or data that does not decode as JPEG, leaves the place blank and does
        // not fail the report.
        if (image.isNull())
            return;
        ReportItem item;
        item.kind = ReportItem::Kind::Picture;
        item.rect = rect;
        // Each picture item is matched by one image on the same page, added in the same order.
        pages_.pages[onPage_].pictures.push_back(image);
        add(std::move(item));
        return;
    }
    }
}

// Looks in the sub-row first and then in its detail row, so a sub-detail band can show columns of
// both and the sub-row wins where names are equal. No row or no such column gives an invalid
// value.
QVariant ReportLayout::value(const QString& field, const Context& context) const
{
    if (context.row < 0)
        return {};
    if (context.subRow >= 0) {
        const qsizetype column = subColumn(field);
        if (column >= 0)
            return rows_.subRows[context.row][context.subRow].at(column);
    }
    const qsizetype column = this->column(field);
    return column < 0 ? QVariant() : rows_.rows[context.row].at(column);
}

// Replaces each {NAME} in a text. The built-in names come before columns of the same name, and
// case does not matter: {page} works like {PAGE}. Braces around anything the pattern does not
// match, such as a blank, stay in the text as they are.
QString ReportLayout::expand(const QString& text, const Context& context) const
{
    static const QRegularExpression token(
        QStringLiteral("\\{([A-Za-z0-9_$]+(?::[A-Za-z0-9_$]+)?)\\}"));
    QString result;
    qsizetype last = 0;
    for (const QRegularExpressionMatch& m : token.globalMatch(text)) {
        result += text.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString name = m.captured(1).toUpper();
        if (name == QLatin1String("PAGE"))
            result += QString::number(onPage_ + 1);
        else if (name == QLatin1String("PAGES"))
            result += pagesMarker;
        else if (name == QLatin1String("TITLE"))
            result += title_;
        else if (name == QLatin1String("PRINTDATE"))
            result += printDate_.toString(QStringLiteral("MM/dd/yyyy"));
        else if (name.startsWith(QLatin1String("PARAM:")))
            result += ReportValueFormat::text(parameters_.value(name.mid(6)));
        else
            result += ReportValueFormat::text(value(name, context));
    }
    result += text.mid(last);
    return result;
}

QString ReportLayout::total(const ReportElement& e, const Context& context) const
{
    using A = ReportElement::Aggregate;
    const int from = e.ofReport ? 0 : context.from;
    const int to = e.ofReport ? int(rows_.rows.size()) : context.to;
    // Has to come before the loop: when rows are being released, those of this range may already
    // be empty.
    if (const auto known = totals_.find({&e, from, to}); known != totals_.end())
        return known->second;
    const qsizetype column = e.field.isEmpty() ? -1 : this->column(e.field);
    int count = 0;
    double sum = 0;
    std::optional<double> low, high;
    for (int row = from; row < to; ++row) {
        // Without a column each row of the range counts as one.
        if (column < 0) {
            ++count;
            continue;
        }
        const auto n = ReportValueFormat::number(rows_.rows[row].at(column));
        if (!n) {
            // A value that is not a number still counts for Count unless it is null; the other
            // functions pass over it, so an average divides by the numbers alone.
            if (e.aggregate == A::Count && !rows_.rows[row].at(column).isNull())
                ++count;
            continue;
        }
        ++count;
        sum += *n;
        low = low ? std::min(*low, *n) : *n;
        high = high ? std::max(*high, *n) : *n;
    }
    const auto shown = [&](std::optional<double> v) {
        return v ? ReportValueFormat::text(*v, ReportElement::Format::Number, e.decimals)
                 : QString();
    };
    switch (e.aggregate) {
    case A::Count:
        return QString::number(count);
    case A::Sum:
        // The sum starts at 0 and is shown even for an empty range, whereas Min, Max and Average
        // are then blank.
        return shown(sum);
    case A::Min:
        return shown(low);
    case A::Max:
        return shown(high);
    case A::Average:
        // The test also avoids dividing by zero. With no decimals given two are used, since a
        // quotient can run on: 5 / 3 is shown to two places.
        return count ? ReportValueFormat::text(sum / count, ReportElement::Format::Number,
                                               e.decimals < 0 ? 2 : e.decimals)
                     : QString();
    }
    return {};
}

} // namespace fire
