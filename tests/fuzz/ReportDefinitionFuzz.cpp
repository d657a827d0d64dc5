/*
 * Reads arbitrary bytes as a report definition and formats one fixed number for the elements of
 * its six bands and of its groups' headers and footers, so a count read outside its range aborts
 * the run, while a definition refused with an exception is a correct outcome.
 */
#include "FuzzTarget.h"

#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportValueFormat.h"

#include <stdexcept>

namespace {

void formatNumbers(const fire::ReportBand& band)
{
    for (const fire::ReportElement& e : band.elements) {
        // Zero columns is already a fault, while exactly MaxDecimals and exactly MaxColumns still
        // pass.
        if (e.decimals > fire::ReportElement::MaxDecimals || e.columns < 1 ||
            e.columns > fire::ReportElement::MaxColumns)
            fuzzFault("a count outside its range was read");
        (void)fire::ReportValueFormat::text(1234.5678, e.format, e.decimals);
    }
}

} // namespace

// A report definition file shared by every workstation: read, then each element's numbers
// formatted as preview and print do.
int fuzzOneInput(const QByteArray& bytes)
{
    try {
        const fire::ReportDefinition d = fire::ReportDefinition::fromJson(bytes, "fuzz.rpt");
        for (const fire::ReportBand* band : {&d.reportHeader, &d.pageHeader, &d.detail,
                                             &d.subDetail, &d.pageFooter, &d.reportFooter})
            formatNumbers(*band);
        for (const fire::ReportGroup& g : d.groups) {
            formatNumbers(g.header);
            formatNumbers(g.footer);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
