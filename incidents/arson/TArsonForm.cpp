#include "incidents/arson/TArsonForm.h"

#include "incidents/arson/ArsonHeader.h"
#include "incidents/arson/TdmArsonInvestigation.h"
#include "incidents/arson/TfmArson.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

namespace fire {

namespace {

const QString fire = QStringLiteral("FIRE");

} // namespace

bool TArsonForm::Execute(QWidget* parent)
{
    const std::optional<ArsonHeader> header = ArsonHeader::Read(IncidentId);
    if (!header)
        return false;
    TdmArsonInvestigation dm;
    dm.IncidentId = IncidentId;
    TfmArson window(dm, IncidentData, parent);
    window.SetHeader(*header);
    window.SetReadOnly(ReadOnly);
    return window.exec() == QDialog::Accepted;
}

bool TArsonForm::HasArsonRecord() const
{
    Query row(fire, QStringLiteral("SELECT ID FROM ARSON WHERE ID = :ID;"));
    row.paramByName(QStringLiteral("ID")).setValue(IncidentId);
    row.open();
    return !row.isEmpty();
}

void TArsonForm::DeleteArsonRecord(int incidentId)
{
    IncidentId = incidentId;
    if (!HasArsonRecord())
        return;
    Transaction transaction(Database::byName(fire));
    // The child rows go with the case by their keys.
    Query statement(fire, QStringLiteral("DELETE FROM ARSON WHERE ID = :ID"));
    statement.paramByName(QStringLiteral("ID")).setValue(incidentId);
    statement.execSql();
    transaction.commit();
}

} // namespace fire
