#include "prevention/investigations/TdmInvWarrants.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "prevention/investigations/TdmInvestigation.h"

namespace fire {

TdmInvWarrants* dmInvWarrants = nullptr;

TdmInvWarrants::TdmInvWarrants(TdmInvestigation& investigation)
    : QObject(&investigation), dsWarrantList(&tqWarrantList), dsWarrant(&tqWarrant),
      dsPeople(&tqPeople), investigation_(investigation)
{
    setObjectName(QStringLiteral("dmInvWarrants"));

    // Undated warrants (a new one above all) come last, so the last entry is the newest.
    define(tqWarrantList, fireDatabase, "tqWarrantList",
           QStringLiteral("SELECT * FROM VIEWINVWARRANTS WHERE INVESTIGATIONID = "
                          ":INVESTIGATIONID ORDER BY DATESERVED NULLS LAST, WARRANTID"));
    tqWarrantList.beforeOpen = [this](DataSet&) {
        tqWarrantList.paramByName(QStringLiteral("INVESTIGATIONID")).setValue(InvestigationId);
    };

    define(tqWarrant, fireDatabase, "tqWarrant",
           QStringLiteral("SELECT * FROM INVWARRANTS WHERE INVESTIGATIONID = :INVESTIGATIONID "
                          "AND WARRANTID = :WARRANTID"),
           true);
    usqlWarrant.describe({QStringLiteral("INVWARRANTS"),
                          {QStringLiteral("INVESTIGATIONID"), QStringLiteral("WARRANTID")},
                          {QStringLiteral("WARRANTTYPE"), QStringLiteral("REASON"),
                           QStringLiteral("DATESERVED"), QStringLiteral("BEGINNINGDATE"),
                           QStringLiteral("ENDINGDATE"), QStringLiteral("OWNERNAMEID")}});
    editable(tqWarrant, usqlWarrant);
    tqWarrant.beforeOpen = [this](DataSet&) {
        tqWarrant.paramByName(QStringLiteral("INVESTIGATIONID")).setValue(InvestigationId);
        tqWarrant.paramByName(QStringLiteral("WARRANTID")).setValue(WarrantId);
    };
    tqWarrant.beforeClose = [this](DataSet&) { SaveWarrant(); };
    tqWarrant.onNewRecord = [this](DataSet& row) {
        WarrantId = investigation_.NextInvestigationId();
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
        field(row, "WARRANTID").setValue(WarrantId);
        field(row, "WARRANTTYPE").setValue(QStringLiteral("1"));
    };

    define(tqPeople, fireDatabase, "tqPeople",
           QStringLiteral("SELECT INVESTIGATIONID, PERSONID, PERSONTYPE, NAME_ID, LAST_NAME, "
                          "FIRST_NAME, MIDDLE_NAME, DBA FROM VIEWINVESTIGATIONPEOPLE WHERE "
                          "INVESTIGATIONID = :INVESTIGATIONID ORDER BY LAST_NAME, FIRST_NAME, "
                          "MIDDLE_NAME"));
    tqPeople.beforeOpen = [this](DataSet&) {
        tqPeople.paramByName(QStringLiteral("INVESTIGATIONID")).setValue(InvestigationId);
    };
    tqPeople.afterOpen = [](DataSet& people) {
        const struct {
            const char* column;
            const char* label;
        } labels[] = {{"PERSONID", "PersonId"},
                      {"LAST_NAME", "Last"},
                      {"FIRST_NAME", "First"},
                      {"MIDDLE_NAME", "MI"}};
        for (const auto& l : labels)
            field(people, l.column).displayLabel = QLatin1String(l.label);
    };

    defineCodeLists({{&tqWarrantType, "tqWarrantType", "FCIWARRANTTYPE"},
                     {&tqWarrantReason, "tqWarrantReason", "FCIWARRANTREASON"}},
                    "DESCRIPTION");
}

TdmInvWarrants::~TdmInvWarrants() = default;

void TdmInvWarrants::CloseWarrantList()
{
    tqWarrantList.close();
}

void TdmInvWarrants::OpenWarrant()
{
    openIfClosed(tqWarrant);
}

void TdmInvWarrants::CloseWarrant()
{
    tqWarrant.close();
}

void TdmInvWarrants::OpenPeople()
{
    openIfClosed(tqPeople);
}

void TdmInvWarrants::ClosePeople()
{
    tqPeople.close();
}

void TdmInvWarrants::AddWarrant()
{
    openIfClosed(tqWarrant);
    tqWarrant.insert();
}

void TdmInvWarrants::SaveWarrant()
{
    investigation_.SaveWithInvestigation(tqWarrant);
}

void TdmInvWarrants::RemoveWarrant()
{
    if (!onRow(tqWarrant))
        return;
    if (tqWarrant.state() == DataSetState::Insert) {
        tqWarrant.cancel();
        return;
    }
    tqWarrant.remove();
    SaveWarrant();
}

TSafeNamedStringList& TdmInvWarrants::BuildWarrantList()
{
    tqWarrantList.close();
    tqWarrantList.open();
    WarrantsList.List.clear();
    int n = 0;
    for (tqWarrantList.first(); !tqWarrantList.eof(); tqWarrantList.next()) {
        WarrantId = integer(tqWarrantList, "WARRANTID");
        WarrantsList.List.append(QStringLiteral("Warrant %1=%2").arg(++n).arg(WarrantId));
    }
    return WarrantsList;
}

QString TdmInvWarrants::ServedPersonName() const
{
    const QString last = trimmedText(tqPeople, "LAST_NAME");
    QStringList given;
    for (const char* part : {"FIRST_NAME", "MIDDLE_NAME"})
        if (const QString name = trimmedText(tqPeople, part); !name.isEmpty())
            given << name;
    if (given.isEmpty())
        return last;
    if (last.isEmpty())
        return given.join(QLatin1Char(' '));
    return last + QStringLiteral(", ") + given.join(QLatin1Char(' '));
}

void TdmInvWarrants::ReloadCodeLists()
{
    for (Query* codes : {&tqWarrantType, &tqWarrantReason})
        if (codes->isOpen()) {
            codes->close();
            codes->open();
        }
}

void TdmInvWarrants::CloseQueries()
{
    tqWarrant.close();
    for (Query* query : {&tqWarrantList, &tqPeople, &tqWarrantType, &tqWarrantReason})
        query->close();
}

void TdmInvWarrants::DropQueries()
{
    dropPendingChanges(tqWarrant);
    CloseQueries();
}

} // namespace fire
