#include "incidents/modules/IncidentModuleRows.h"

#include "incidents/data/ModuleTables.h"
#include "platform/data/RecordKind.h"

#include <stdexcept>

namespace fire {

namespace {

QVariantMap exposure(int incidentId)
{
    return {{QStringLiteral("ID"), incidentId}};
}

// Every module table whose rows a form reads as read is declared here, one kind each.
struct ModuleKind {
    const char* table;
    RecordKind kind;
};

RecordKind::Describe moduleRows(const char* table)
{
    return [table](RecordAsRead& rows) {
        IncidentModuleRows::Describe(rows, QString::fromLatin1(table));
    };
}

const ModuleKind moduleKinds[] = {
    {"HAZMATINCIDENT",
     {"hazmat module of an exposure with its lists",
      {QStringLiteral("ID")},
      moduleRows("HAZMATINCIDENT")}},
    {"WILDLANDINCIDENT",
     {"wildland module of an exposure with its lists",
      {QStringLiteral("ID")},
      moduleRows("WILDLANDINCIDENT")}},
    {"ARSON",
     {"arson module of an exposure with its lists", {QStringLiteral("ID")}, moduleRows("ARSON")}},
    {"EMS",
     {"EMS patients of an exposure with their lists", {QStringLiteral("ID")}, moduleRows("EMS")}},
    {"CIVILIAN_CASUALTY",
     {"civilian casualties of an exposure with their lists",
      {QStringLiteral("ID")},
      moduleRows("CIVILIAN_CASUALTY")}},
    {"RESCUE",
     {"rescues of an exposure with their lists", {QStringLiteral("ID")}, moduleRows("RESCUE")}},
    {"SERVICE_CASUALTY_INCIDENT",
     {"service casualties of an exposure with their lists",
      {QStringLiteral("ID")},
      moduleRows("SERVICE_CASUALTY_INCIDENT")}},
};

} // namespace

const RecordKind& IncidentModuleRows::KindOf(const QString& table)
{
    for (const ModuleKind& module : moduleKinds)
        if (table.compare(QLatin1String(module.table), Qt::CaseInsensitive) == 0)
            return module.kind;
    // An undeclared module would escape the test that holds each kind to its own rows.
    throw std::logic_error(qPrintable(table + QStringLiteral(" is not declared as a kind")));
}

void IncidentModuleRows::Describe(RecordAsRead& rows, const QString& table)
{
    // The table's name comes from the module description, never from input.
    const ModuleTable& described = ModuleTables::Get(table);
    rows.rows(QLatin1String(described.table), described.keyColumns(), QStringLiteral("ID = :ID"))
        .withCascades();
}

IncidentModuleRows::IncidentModuleRows(const QString& table)
{
    KindOf(table).describe(rows_);
}

bool IncidentModuleRows::Read(int incidentId)
{
    rows_.read(exposure(incidentId));
    return rows_.rowCount(0) > 0;
}

bool IncidentModuleRows::Delete(int incidentId)
{
    rows_.readUnlessReadWith(exposure(incidentId));
    const bool held = rows_.rowCount(0) > 0;
    rows_.removeAll();
    return held;
}

} // namespace fire
