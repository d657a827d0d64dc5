#include "incidents/fire/FireRecord.h"

#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/modules/ModuleSave.h"
#include "incidents/modules/PickerStore.h"

namespace fire {

const QString FireRecord::DetailFailure =
    QStringLiteral("A database error has occurred.\n\rCannot commit detail updates.");
const QString FireRecord::RecordFailure =
    QStringLiteral("A database error has occurred.\n\rCannot commit incident updates.");

FireRecord::FireRecord(TdmNewFireAdmin& dm) : dm_(dm) {}

bool FireRecord::Open()
{
    for (Query* query : DataSets())
        query->open();
    Query& row = dm_.tqFireSpecifics;
    if (row.isEmpty()) {
        row.append();
        return true;
    }
    row.edit();
    return false;
}

int FireRecord::IncidentId() const
{
    return dm_.tqIncident.fieldByName(QStringLiteral("ID")).asInteger();
}

QList<Query*> FireRecord::DataSets() const
{
    return QList<Query*>{&dm_.tqFireSpecifics} + dm_.FireDetailDataSets();
}

bool FireRecord::deleting() const
{
    const Query& row = dm_.tqFireSpecifics;
    return row.isOpen() && row.isEmpty() && row.updatesPending();
}

bool FireRecord::isNew() const
{
    const Query& row = dm_.tqFireSpecifics;
    return Exists() &&
           (row.state() == DataSetState::Insert || row.updateStatus() == UpdateStatus::Inserted);
}

bool FireRecord::Exists() const
{
    const Query& row = dm_.tqFireSpecifics;
    return row.isOpen() && !row.isEmpty();
}

bool FireRecord::Save()
{
    const ModuleSave::Step record{{&dm_.tqFireSpecifics}, RecordFailure};
    const ModuleSave::Step lists{dm_.FireDetailDataSets(), DetailFailure};
    // Stored lists hang on the row: they go before it, new ones come after it.
    if (deleting())
        return ModuleSave::Save(IncidentId(), {lists, record});
    return ModuleSave::Save(IncidentId(), {record, lists});
}

void FireRecord::Cancel()
{
    QList<Query*> all = dm_.FireDetailDataSets();
    all << &dm_.tqFireSpecifics;
    for (Query* query : all)
        query->cancelUpdates();
}

void FireRecord::Delete()
{
    Query& row = dm_.tqFireSpecifics;
    if (row.isEditing())
        row.cancel();
    if (!row.isEmpty())
        row.remove();
}

void FireRecord::FillNoneCodes()
{
    const struct {
        Query* list;
        const char* column;
        const char* none;
    } lists[] = {{&dm_.tqOnSiteMat, "MATERIALCODE", "NNN"},
                 {&dm_.tqSuppression, "CODE", "NNN"},
                 {&dm_.tqHumanFactors, "CODE", "N"},
                 {&dm_.tqFactContIgn, "CODE", "NN"}};
    for (const auto& entry : lists) {
        entry.list->open();
        if (!entry.list->isEmpty())
            continue;
        entry.list->append();
        entry.list->fieldByName(QString::fromLatin1(entry.column))
            .setAsString(QString::fromLatin1(entry.none));
        entry.list->post();
    }
    Query& equipment = dm_.tqEquipInv;
    Field& type = equipment.fieldByName(QStringLiteral("EQUIPMENTTYPE"));
    if (equipment.isEditing() && type.asString().trimmed().isEmpty())
        type.setAsString(QStringLiteral("NNN"));
}

bool FireRecord::Pick(TSelectMultiCodes& picker, Query& list, const QString& codeField)
{
    return PickerStore::Pick(picker, IncidentId(),
                             {&dm_.tqFireSpecifics, &list, codeField, DetailFailure});
}

} // namespace fire

namespace fire {

bool FireRecord::WriteList(Query& list)
{
    QList<ModuleSave::Step> steps;
    if (isNew())
        steps << ModuleSave::Step{{&dm_.tqFireSpecifics}, RecordFailure};
    steps << ModuleSave::Step{{&list}, DetailFailure};
    if (!ModuleSave::Save(IncidentId(), steps))
        return false;
    list.close();
    list.open();
    return true;
}

} // namespace fire
