#pragma once

#include "core/hosts/ReportDesign.h"
#include "core/hosts/ReportViewCatalogue.h"

#include <QByteArray>
#include <QJsonObject>

namespace fire {

// The report definition file made from a design: the query of the view with its parameters,
// the page with a heading per column, a header per group with its count and a footer with
// its other total, and the design itself, which the printer ignores and the designer reads
// back. Raises ReportError as the query does.
class ReportDesignDefinition {
public:
    static QJsonObject make(const ReportDesign& design, const ReportView& view);
    static QByteArray file(const ReportDesign& design, const ReportView& view);

    // The key of the design within the file.
    static QString designKey() { return QStringLiteral("design"); }
};

} // namespace fire
