/*
 * Answers which panels an incident calls for, as plain functions of the values passed in, with no
 * state and no database access. The sets overlap on purpose of the caller's layout: type 130 calls
 * for the fire, EMS and HazMat panels at once. Type 0, the result for an unreadable code, lies in
 * none of the number ranges written here.
 */
#include "incidents/window/panels/PanelRules.h"

#include "incidents/audit/AuditConventions.h"
#include "incidents/audit/AuditRuleKit.h"
#include "incidents/audit/TAuditor.h"

namespace fire {

int PanelRules::typeCode(const QString& type)
{
    return AuditConventions::typeCode(type);
}

bool PanelRules::aidGiven(const QString& mutualAid)
{
    const QString aid = mutualAid.trimmed();
    // Compared as text after trimming, so " 3 " counts but "03" does not.
    return aid == QLatin1String("3") || aid == QLatin1String("4");
}

bool PanelRules::fire(int type)
{
    return type == 100 || AuditRuleKit::within(type, 110, 112) ||
           AuditRuleKit::within(type, 120, 138) || AuditRuleKit::within(type, 140, 143) ||
           AuditRuleKit::within(type, 161, 164) || AuditRuleKit::within(type, 170, 173);
}

bool PanelRules::fireOptional(int type)
{
    // 160 is added here beside the audit's own set, and the fire rule above leaves it out, so it
    // calls for the optional panel only.
    return TAuditor::IsOptionalFireType(type) || type == 160;
}

bool PanelRules::structureFire(int type)
{
    return TAuditor::IsStructureType(type);
}

bool PanelRules::structureFireOptional(int type)
{
    return TAuditor::IsConfinedType(type);
}

bool PanelRules::ems(int type)
{
    return AuditRuleKit::within(type, 100, 243) || type == 311 ||
           AuditRuleKit::within(type, 321, 323) || AuditRuleKit::within(type, 351, 381) ||
           AuditRuleKit::within(type, 400, 431) || type == 451 || type == 900;
}

bool PanelRules::hazMat(int type)
{
    return AuditRuleKit::within(type, 100, 244) || AuditRuleKit::within(type, 321, 324) ||
           type == 371 || AuditRuleKit::within(type, 400, 431) || type == 451 || type == 900;
}

bool PanelRules::wildland(int type)
{
    return TAuditor::IsWildlandFlagType(type);
}

bool PanelRules::arson(const QString& causeOfIgnition)
{
    const QString cause = causeOfIgnition.trimmed();
    // An empty cause, as for an exposure without a fire row, gives false. The comparison is
    // case-sensitive.
    return cause == QLatin1String("1") || cause == QLatin1String("5") ||
           cause == QLatin1String("U");
}

int PanelRules::count(const QString& typed)
{
    return AuditConventions::wholeNumber(typed);
}

} // namespace fire
