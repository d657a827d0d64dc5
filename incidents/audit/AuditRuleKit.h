#pragma once

#include "incidents/audit/AuditRule.h"

#include <functional>
#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <vector>

namespace fire {

class TAuditor;
struct AuditSection;

// What the rule tables of every module share: the tables they read, code ranges, the
// "TABLE.COLUMN" names a rule lists as its fields, and rules that give several texts.
class AuditRuleKit {
public:
    static inline const QString base = QStringLiteral("FIRE_INCIDENT_BASE_INFORMATION");
    static inline const QString actions = QStringLiteral("ACTION_TAKEN");
    static inline const QString alarms = QStringLiteral("ALARM_STATISTICS");
    static inline const QString address = QStringLiteral("INCIDENTADDRESS");
    static inline const QString civilianCasualty = QStringLiteral("CIVILIAN_CASUALTY");
    static inline const QString fireModule = QStringLiteral("FIRESPECIFICS");
    static inline const QString materials = QStringLiteral("ONSITEMATERIALS");
    static inline const QString factors = QStringLiteral("FACTORSCONTRIBUTINGTOIGNITION");
    static inline const QString humanFactors = QStringLiteral("HUMANFACTORS");
    static inline const QString suppression = QStringLiteral("SUPPRESSIONFACTORS");
    static inline const QString mobile = QStringLiteral("MOBILEPROPERTY");
    static inline const QString equipment = QStringLiteral("EQUIPMENTINVOLVED");
    static inline const QString structure = QStringLiteral("FIRESTRUCTURE");
    static inline const QString wildland = QStringLiteral("WILDLANDINCIDENT");

    // A code within a range, both ends included.
    static bool within(int code, int low, int high) { return code >= low && code <= high; }

    // The name a rule gives a field of its table: "TABLE.COLUMN".
    static QString field(const QString& table, QAnyStringView column);

    // One test of a rule that gives several texts: the text added when the test fails.
    struct Text {
        QString text;
        std::function<bool(TAuditor&)> fails;
    };

    // The texts of the failing tests, in their order.
    static QStringList failing(TAuditor& auditor, const std::vector<Text>& texts);

    // Each failing test adds its own text under the rule's id and fields; the section goes on.
    static AuditFlow reportEach(TAuditor& auditor, const AuditRule& rule,
                                const std::vector<Text>& texts);

    // A rule that runs the rules of an inner section, in their order, only when the gate is
    // open; the section goes on either way.
    static AuditRule layer(const QString& id, std::function<bool(TAuditor&)> open,
                           const AuditSection& (*inner)());
};

} // namespace fire
