#pragma once

#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportPages.h"
#include "platform/report/ReportQuery.h"

#include <functional>
#include <map>
#include <optional>
#include <QDate>
#include <QVariantMap>
#include <tuple>

namespace fire {

// The one layout pass of a report: bands placed on pages from the rows, groups broken on
// their fields, totals over their group or the whole report, page numbers filled in once the
// page count is known.
class ReportLayout {
public:
    ReportLayout(const ReportDefinition& definition, const ReportRows& rows,
                 const QVariantMap& parameters, const QString& title, const QDate& printDate);
    // The rows handed over: each goes as soon as the layout has passed it (its totals
    // worked out before), so a long report never holds all its rows and all its pages.
    ReportLayout(const ReportDefinition& definition, ReportRows&& rows,
                 const QVariantMap& parameters, const QString& title, const QDate& printDate);

    // Told as each page is finished: the rows placed so far and the pages laid out; false
    // stops the layout.
    using Progress = std::function<bool(int rowsPlaced, int pages)>;

    ReportPages run();
    // None when the progress stopped it.
    std::optional<ReportPages> run(const Progress& progress);

private:
    // The row a band shows and the rows its totals cover ([from, to) of the report's rows).
    struct Context {
        int row = -1;
        int subRow = -1;
        int from = 0;
        int to = 0;
    };

    void fitToPage();
    void startPage();
    void endPage();
    void place(const ReportBand& band, const Context& context);
    // Where a band's elements go for one row: wrapped fields grow, what lies below them moves.
    struct BandLayout {
        std::vector<double> shifts;
        std::vector<double> heights;
        double height = 0;
    };
    BandLayout measure(const ReportBand& band, const Context& context) const;
    // The layout of a band whose elements keep their own heights, the same for every row;
    // none for a band that grows with its rows.
    const BandLayout* fixedLayout(const ReportBand& band);
    // Where the page footer starts on the page being laid out.
    double footerTop(const Context& context);
    // A band taller than a page: its elements from the top down, a wrapped field broken at
    // the page's foot and continued on the next pages, what lies below it moved along.
    void placeOverPages(const ReportBand& band, const Context& context, const BandLayout& layout,
                        double bottom);
    double heightOf(const ReportElement& e, const Context& context) const;
    void placeElement(const ReportElement& e, const Context& context, double top, double height);
    void addText(const QRectF& rect, const QString& text, const ReportElement& e, bool bold,
                 bool wrap = false);
    void add(ReportItem&& item);
    QVariant value(const QString& field, const Context& context) const;
    QString expand(const QString& text, const Context& context) const;
    QString total(const ReportElement& e, const Context& context) const;
    bool groupBreaks(int level, int row) const;
    // The first row after the group of that level which holds the row.
    int groupEnd(int level, int row) const;

    // The totals of ranges whose rows may be gone when they are printed: the report's, and
    // a group's, worked out when its header is placed.
    void rememberTotals(const ReportBand& band, int from, int to);
    void rememberReportTotals();
    // Lets go of the rows before this one.
    void releaseBefore(int row);
    // The columns of the rows and of the sub-list rows a field is read from; -1 for none.
    qsizetype column(const QString& field) const;
    qsizetype subColumn(const QString& field) const;

    const ReportDefinition& definition_;
    ReportRows owned_;
    const bool releasing_ = false;
    int released_ = 0;
    const ReportRows& rows_;
    std::map<std::tuple<const ReportElement*, int, int>, QString> totals_;
    QVariantMap parameters_;
    QString title_;
    QDate printDate_;
    ReportPages pages_;
    double width_ = 0;
    double height_ = 0;
    double y_ = 0;
    double contentTop_ = 0;
    // The page elements go on: the last one, but for a band over pages.
    std::size_t onPage_ = 0;
    // The lowest place taken on the last page.
    double lowest_ = 0;
    // While a page's header and its groups' headers are placed.
    bool startingPage_ = false;
    // Group levels whose header has been placed and whose footer has not; their rows start
    // at groupStart_[level].
    int openGroups_ = 0;
    std::vector<int> groupStart_;
    // The first row after the open group of each level.
    std::vector<int> groupEnd_;
    // Bands of one height for every row, laid out once; the others map to none.
    std::map<const ReportBand*, std::optional<BandLayout>> fixed_;
    mutable std::map<QString, qsizetype> columns_;
    mutable std::map<QString, qsizetype> subColumns_;
    // The text each element last put on a page: one that repeats it shares its characters.
    std::map<const ReportElement*, QString> lastTexts_;
    // The texts that show the page count: page and place on it.
    std::vector<std::pair<std::size_t, std::size_t>> countShown_;
    int currentRow_ = -1;
    Progress progress_;
    bool stopped_ = false;
};

} // namespace fire
