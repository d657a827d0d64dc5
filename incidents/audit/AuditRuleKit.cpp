#include "incidents/audit/AuditRuleKit.h"

#include "incidents/audit/AuditSection.h"
#include "incidents/audit/TAuditor.h"

namespace fire {

QString AuditRuleKit::field(const QString& table, QAnyStringView column)
{
    return table + QLatin1Char('.') + column.toString();
}

AuditFlow AuditRuleKit::reportEach(TAuditor& auditor, const AuditRule& rule,
                                   const std::vector<Text>& texts)
{
    for (const Text& test : texts)
        if (test.fails(auditor))
            auditor.Report(rule.id, rule.fields, test.text);
    return AuditFlow::Continue;
}

AuditRule AuditRuleKit::layer(const QString& id, std::function<bool(TAuditor&)> open,
                              const AuditSection& (*inner)())
{
    return {id, {}, {}, {}, [open = std::move(open), inner](TAuditor& auditor, const AuditRule&) {
                if (open(auditor))
                    inner().run(auditor);
                return AuditFlow::Continue;
            }};
}

} // namespace fire
