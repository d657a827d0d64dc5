/*
 * Builds the parts that rule tables are put together from: field names, checks that give several
 * texts, and rules that open an inner section.
 */
#include "incidents/audit/AuditRuleKit.h"

#include "incidents/audit/AuditSection.h"
#include "incidents/audit/TAuditor.h"

namespace fire {

QString AuditRuleKit::field(const QString& table, QAnyStringView column)
{
    return table + QLatin1Char('.') + column.toString();
}

QStringList AuditRuleKit::failing(TAuditor& auditor, const std::vector<Text>& texts)
{
    QStringList found;
    for (const Text& test : texts)
        if (test.fails(auditor))
            found << test.text;
    return found;
}

AuditFlow AuditRuleKit::reportEach(TAuditor& auditor, const AuditRule& rule,
                                   const std::vector<Text>& texts)
{
    // failing runs to its end before the first text is reported, so no test sees a text this call
    // reports.
    for (const QString& text : failing(auditor, texts))
        auditor.Report(rule.id, rule.fields, text);
    return AuditFlow::Continue;
}

AuditRule AuditRuleKit::layer(const QString& id, std::function<bool(TAuditor&)> open,
                              const AuditSection& (*inner)())
{
    // An EndSection inside the inner section ends only that one, since this check answers Continue
    // either way.
    return {id, {}, {}, {}, [open = std::move(open), inner](TAuditor& auditor, const AuditRule&) {
                if (open(auditor))
                    inner().run(auditor);
                return AuditFlow::Continue;
            }};
}

} // namespace fire
