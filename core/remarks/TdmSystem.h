#pragma once

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QObject>

namespace fire {

// Hands out keys of the shared remark texts and holds one remark, one stored drawing and one
// stored picture, each the row of the module's current id. A new remark stays in the cache:
// the record that refers to it writes it when it saves.
class TdmSystem : public QObject {
    Q_OBJECT

public:
    explicit TdmSystem(const QString& databaseName = fireDatabase, QObject* parent = nullptr);
    ~TdmSystem() override;

    Query tqRemarks;
    UpdateSql usqlRemarks;
    DataSource dsRemarks;
    Query tqDiagrams;
    UpdateSql usqlDiagrams;
    DataSource dsDiagrams;
    Query tqPhotos;
    UpdateSql usqlPhotos;
    DataSource dsPhotos;

    // The remark started last; changes only through AddRemark.
    int RemarkID = 0;
    int DiagramID() const { return diagramId_; }
    int PhotoID() const { return photoId_; }
    // The rows the diagrams and photos queries read when they open next.
    void SetDiagramID(int id) { diagramId_ = id; }
    void SetPhotoID(int id) { photoId_ = id; }

    // Starts a remark row with a new key, which also becomes RemarkID.
    void AddRemark();

private:
    int diagramId_ = 0;
    int photoId_ = 0;
};

// The instance its owner made, if any.
extern TdmSystem* dmSystem;

} // namespace fire
