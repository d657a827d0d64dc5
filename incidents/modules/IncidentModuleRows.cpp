#include "incidents/modules/IncidentModuleRows.h"

#include "incidents/data/ModuleTables.h"
#include "platform/data/RecordKind.h"

#include <iterator>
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

// A description of the table's rows by one of IncidentModuleRows' (Describe, DescribeRecord).
RecordKind::Describe describedBy(void (*describe)(RecordAsRead&, const QString&), const char* table)
{
    return [describe, table](RecordAsRead& rows) { describe(rows, QString::fromLatin1(table)); };
}

RecordKind::Describe moduleRows(const char* table)
{
    return describedBy(IncidentModuleRows::Describe, table);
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
    {"FIRESPECIFICS",
     {"fire module of an exposure with its lists",
      {QStringLiteral("ID")},
      moduleRows("FIRESPECIFICS")}},
    {"FIRESTRUCTURE",
     {"structure fire module of an exposure with its lists",
      {QStringLiteral("ID")},
      moduleRows("FIRESTRUCTURE")}},
};

RecordKind::Describe oneRecord(const char* table)
{
    return describedBy(IncidentModuleRows::DescribeRecord, table);
}

// The tables an exposure holds several records of, each record known by its keys: one kind
// each for a window that deletes one of them.
const ModuleKind recordKinds[] = {
    {"HAZMATINCIDENT",
     {"chemical of an exposure with its lists",
      {QStringLiteral("ID"), QStringLiteral("HAZMATNO")},
      oneRecord("HAZMATINCIDENT")}},
    {"SERVICE_CASUALTY_INCIDENT",
     {"service casualty with its lists",
      {QStringLiteral("ID"), QStringLiteral("CASUALTYNO")},
      oneRecord("SERVICE_CASUALTY_INCIDENT")}},
};

const RecordKind* declared(const ModuleKind* first, const ModuleKind* last, const QString& table)
{
    for (const ModuleKind* module = first; module != last; ++module)
        if (table.compare(QLatin1String(module->table), Qt::CaseInsensitive) == 0)
            return &module->kind;
    return nullptr;
}

[[noreturn]] void undeclared(const QString& table)
{
    // An undeclared module would escape the test that holds each kind to its own rows.
    throw std::logic_error(qPrintable(table + QStringLiteral(" is not declared as a kind")));
}

} // namespace

const RecordKind& IncidentModuleRows::KindOf(const QString& table)
{
    if (const RecordKind* kind = declared(std::begin(moduleKinds), std::end(moduleKinds), table))
        return *kind;
    undeclared(table);
}

const RecordKind& IncidentModuleRows::RecordKindOf(const QString& table)
{
    if (const RecordKind* kind = declared(std::begin(recordKinds), std::end(recordKinds), table))
        return *kind;
    // A table of one record an exposure: the exposure's rows are the record.
    if (ModuleTables::Get(table).keyColumns() == QStringList{QStringLiteral("ID")})
        return KindOf(table);
    undeclared(table);
}

void IncidentModuleRows::Describe(RecordAsRead& rows, const QString& table)
{
    // The table's name comes from the module description, never from input.
    const ModuleTable& described = ModuleTables::Get(table);
    rows.rows(QLatin1String(described.table), described.keyColumns(), QStringLiteral("ID = :ID"))
        .withCascades();
}

void IncidentModuleRows::DescribeRecord(RecordAsRead& rows, const QString& table)
{
    const ModuleTable& described = ModuleTables::Get(table);
    QStringList byKeys;
    for (const QString& key : described.keyColumns())
        byKeys << QStringLiteral("%1 = :%1").arg(key);
    rows.rows(QLatin1String(described.table), described.keyColumns(),
              byKeys.join(QStringLiteral(" AND ")))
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
