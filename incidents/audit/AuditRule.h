#pragma once

#include <functional>
#include <QString>
#include <QStringList>

namespace fire {

class TAuditor;

// After a steering rule: go on with the next rule of the section, or end the section.
enum class AuditFlow { Continue, EndSection };

// One rule of a section's table. A plain rule has a test that answers true when the rule
// fails; its text is then added. A rule that gives several texts, runs another section or
// steers the rules after it has a check instead, which reports through the auditor.
// In texts, {type} stands for the incident type as stored and {action} for the action code
// found invalid.
struct AuditRule {
    QString id;
    QStringList fields;
    QString text;
    std::function<bool(TAuditor&)> fails;
    std::function<AuditFlow(TAuditor&, const AuditRule&)> check;
};

} // namespace fire
