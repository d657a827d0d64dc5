#pragma once

#include "platform/report/ReportDefinition.h"

#include <optional>
#include <QString>
#include <QVariant>

namespace fire {

// How a report shows a column's value: dates as MM/dd/yyyy, times as hh:mm, numbers with
// thousands separators.
class ReportValueFormat {
public:
    static QString text(const QVariant& value,
                        ReportElement::Format format = ReportElement::Format::Plain,
                        int decimals = -1);
    // The value as a number, none for NULL or a value that is not one.
    static std::optional<double> number(const QVariant& value);
};

} // namespace fire
