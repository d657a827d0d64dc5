#include "core/remarks/TdmSystem.h"

#include "platform/data/DataSetHelpers.h"

namespace fire {

TdmSystem* dmSystem = nullptr;

TdmSystem::TdmSystem(const QString& databaseName, QObject* parent)
    : QObject(parent), dsRemarks(&tqRemarks), dsDiagrams(&tqDiagrams), dsPhotos(&tqPhotos)
{
    setObjectName(QStringLiteral("dmSystem"));
    for (QObject* member : std::initializer_list<QObject*>{&tqRemarks, &usqlRemarks, &dsRemarks,
                                                           &tqDiagrams, &usqlDiagrams, &dsDiagrams,
                                                           &tqPhotos, &usqlPhotos, &dsPhotos})
        member->setParent(this);

    define(tqRemarks, databaseName, "tqRemarks",
           QStringLiteral("SELECT REMARKID, REMARK FROM SYSTEMREMARKS WHERE REMARKID = :REMARKID"),
           true);
    editable(tqRemarks, usqlRemarks);
    usqlRemarks.forTable(QStringLiteral("SYSTEMREMARKS"), {QStringLiteral("REMARKID")},
                         {QStringLiteral("REMARK")});
    tqRemarks.beforeOpen = [this](DataSet&) {
        tqRemarks.paramByName(QStringLiteral("REMARKID")).setValue(RemarkID);
    };

    define(
        tqDiagrams, databaseName, "tqDiagrams",
        QStringLiteral("SELECT DIAGRAM_ID, DIAGRAM FROM DIAGRAMS WHERE DIAGRAM_ID = :DIAGRAM_ID"),
        true);
    editable(tqDiagrams, usqlDiagrams);
    usqlDiagrams.forTable(QStringLiteral("DIAGRAMS"), {QStringLiteral("DIAGRAM_ID")},
                          {QStringLiteral("DIAGRAM")});
    tqDiagrams.beforeOpen = [this](DataSet&) {
        tqDiagrams.paramByName(QStringLiteral("DIAGRAM_ID")).setValue(diagramId_);
    };
    tqDiagrams.onNewRecord = [this](DataSet& row) {
        diagramId_ = nextKey(tqDiagrams.databaseName(), "GET_DIAGRAMID");
        field(row, "DIAGRAM_ID").setValue(diagramId_);
    };

    define(tqPhotos, databaseName, "tqPhotos",
           QStringLiteral("SELECT PHOTO_ID, DIAGRAM FROM PHOTOGRAPHS WHERE PHOTO_ID = :PHOTO_ID"),
           true);
    editable(tqPhotos, usqlPhotos);
    usqlPhotos.forTable(QStringLiteral("PHOTOGRAPHS"), {QStringLiteral("PHOTO_ID")},
                        {QStringLiteral("DIAGRAM")});
    tqPhotos.beforeOpen = [this](DataSet&) {
        tqPhotos.paramByName(QStringLiteral("PHOTO_ID")).setValue(photoId_);
    };
    tqPhotos.onNewRecord = [this](DataSet& row) {
        photoId_ = nextKey(tqPhotos.databaseName(), "GET_PHOTOID");
        field(row, "PHOTO_ID").setValue(photoId_);
    };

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
