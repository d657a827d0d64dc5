#include "core/remarks/TdmSystem.h"

#include "platform/data/DataSetHelpers.h"

namespace fire {

TdmSystem* dmSystem = nullptr;

namespace {

// A query on the one row of a table whose key is the module's current id; a new row draws
// its key from the procedure (when given), which becomes the current id.
void singleRow(Query& query, UpdateSql& updates, const QString& database, const char* name,
               const char* table, const char* key, const char* column, int& currentId,
               const char* procedure)
{
    const QString keyName = QLatin1String(key);
    define(query, database, name,
           QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = :%1")
               .arg(keyName, QLatin1String(column), QLatin1String(table)),
           true);
    editable(query, updates);
    updates.describe({QLatin1String(table), {keyName}, {QLatin1String(column)}});
    query.beforeOpen = [&currentId, keyName](DataSet& ds) {
        static_cast<Query&>(ds).paramByName(keyName).setValue(currentId);
    };
    if (procedure)
        query.onNewRecord = [&currentId, key, procedure](DataSet& row) {
            currentId = nextKey(static_cast<Query&>(row).databaseName(), procedure);
            field(row, key).setValue(currentId);
        };
}

} // namespace

TdmSystem::TdmSystem(const QString& databaseName, QObject* parent)
    : QObject(parent), dsRemarks(&tqRemarks), dsDiagrams(&tqDiagrams), dsPhotos(&tqPhotos)
{
    setObjectName(QStringLiteral("dmSystem"));
    for (QObject* member : std::initializer_list<QObject*>{&tqRemarks, &usqlRemarks, &dsRemarks,
                                                           &tqDiagrams, &usqlDiagrams, &dsDiagrams,
                                                           &tqPhotos, &usqlPhotos, &dsPhotos})
        member->setParent(this);

    // A remark's key is drawn by AddRemark, which alone changes RemarkID.
    singleRow(tqRemarks, usqlRemarks, databaseName, "tqRemarks", "SYSTEMREMARKS", "REMARKID",
              "REMARK", RemarkID, nullptr);
    singleRow(tqDiagrams, usqlDiagrams, databaseName, "tqDiagrams", "DIAGRAMS", "DIAGRAM_ID",
              "DIAGRAM", diagramId_, "GET_DIAGRAMID");
    singleRow(tqPhotos, usqlPhotos, databaseName, "tqPhotos", "PHOTOGRAPHS", "PHOTO_ID", "DIAGRAM",
              photoId_, "GET_PHOTOID");
    tqRemarks.open();
}

TdmSystem::~TdmSystem()
{
    if (dmSystem == this)
        dmSystem = nullptr;
}

void TdmSystem::AddRemark()
{
    tqRemarks.append();
    RemarkID = nextKey(tqRemarks.databaseName(), "GET_REMARKID");
    field(tqRemarks, "REMARKID").setValue(RemarkID);
}

} // namespace fire
