#pragma once

#include <optional>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace fire {

// One thing drawn in a band. Positions and sizes are in points from the band's top left.
struct ReportElement {
    enum class Kind { Text, Field, Pairs, Line, Box, Picture, Total };
    enum class Format { Plain, Date, Time, DateTime, Number };
    enum class Aggregate { Count, Sum, Min, Max, Average };

    Kind kind = Kind::Text;
    double x = 0, y = 0, width = 0, height = 14;
    // Text: the text with {FIELD}, {PAGE}, {PAGES}, {TITLE}, {PRINTDATE}, {PARAM:NAME}.
    QString text;
    // Field, Picture, Total: the column, upper case.
    QString field;
    Format format = Format::Plain;
    // Numbers: -1 keeps the value's own digits, otherwise 0 to MaxDecimals; a double has
    // no more digits to show, and a larger count only makes the text long.
    static constexpr int MaxDecimals = 18;
    int decimals = -1;
    Qt::Alignment align = Qt::AlignLeft;
    double fontSize = 9;
    bool bold = false;
    // Field: breaks into lines at blanks within its width, and its band grows to hold them.
    bool wrap = false;
    // Total: the function, over the enclosing group (or the whole report outside groups).
    Aggregate aggregate = Aggregate::Count;
    bool ofReport = false;
    // Pairs: label and column in reading order, laid out in columns rows.
    std::vector<std::pair<QString, QString>> pairs;
    static constexpr int MaxColumns = 100;
    int columns = 1; // 1 to MaxColumns
    double labelWidth = 80;
};

struct ReportBand {
    double height = 0;
    std::vector<ReportElement> elements;
    bool empty() const { return height <= 0 && elements.empty(); }
};

struct ReportGroup {
    QString field;
    bool newPage = false;
    ReportBand header;
    ReportBand footer;
};

struct ReportParameter {
    enum class Type { Text, Integer, Date };
    QString name; // upper case, as the query names it after ':'
    Type type = Type::Text;
    QString prompt;
    QVariant defaultValue;
    // False for a value fixed in the definition: the default is bound, nobody is asked.
    bool asked = true;
};

// A report definition: our own UTF-8 JSON file (docs/report-format.md).
struct ReportDefinition {
    QString fileName;
    QString title;
    QPageSize::PageSizeId pageSize = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{36, 36, 36, 36};
    std::vector<ReportParameter> parameters;
    QString query;
    // Run once per detail row; its :NAME parameters take the row's columns of that name.
    QString subQuery;
    std::vector<ReportGroup> groups;
    ReportBand reportHeader, pageHeader, detail, subDetail, pageFooter, reportFooter;

    QPageLayout pageLayout() const;

    // Raises ReportError naming the file when it is missing or is not a definition of ours.
    static ReportDefinition fromFile(const QString& fileName);
    static ReportDefinition fromJson(const QByteArray& json, const QString& fileName);
};

} // namespace fire
