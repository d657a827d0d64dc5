#pragma once

#include "platform/report/ReportDefinition.h"

#include <QJsonObject>
#include <QString>
#include <vector>

namespace fire {

// A column the report shows, left to right.
struct ReportDesignColumn {
    QString name;
    QString heading;
    double width = 80;
    ReportElement::Format format = ReportElement::Format::Plain;
    int decimals = -1;
};

// A value of a condition: typed now, or asked at print time as a report parameter.
struct ReportDesignValue {
    QString text;
    bool asked = false;
    QString parameter;
    QString prompt;
};

struct ReportDesignCondition {
    enum class Operator {
        Equal,
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        BeginsWith,
        Contains,
        IsEmpty,
        IsNotEmpty,
        Between
    };

    QString column;
    Operator op = Operator::Equal;
    ReportDesignValue value;
    ReportDesignValue to; // between only

    // How many values the operator takes: 0, 1 or 2.
    static int operands(Operator op);
    // The operator as the designer shows it ("begins with") and the file keeps it.
    static QString caption(Operator op);
    static const std::vector<Operator>& all();
    static bool fromCaption(const QString& caption, Operator& op);
};

// A group level with its count and, optionally, one more total of a numeric column.
struct ReportDesignGroup {
    QString column;
    bool count = true;
    bool hasTotal = false;
    ReportElement::Aggregate function = ReportElement::Aggregate::Sum;
    QString totalColumn;
};

struct ReportDesignOrder {
    QString column;
    bool descending = false;
};

// What the user chose in the report designer. The report file keeps it beside the definition
// made from it, so the designer opens its own reports again as they were built.
struct ReportDesign {
    static constexpr int maxGroups = 3;

    QString title;
    QString view;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<ReportDesignColumn> columns;
    std::vector<ReportDesignCondition> conditions;
    std::vector<ReportDesignGroup> groups;
    std::vector<ReportDesignOrder> order;

    QJsonObject toJson() const;
    // The names the report file gives a format and a total function.
    static QString formatName(ReportElement::Format format);
    static QString functionName(ReportElement::Aggregate function);
    // Unknown operators, formats or functions raise ReportError.
    static ReportDesign fromJson(const QJsonObject& json);
};

} // namespace fire
