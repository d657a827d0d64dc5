#pragma once

#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <QObject>

namespace fire {

// The labels row of one type code and the user-defined values of one record of it.
class TdmUserDefComp : public QObject {
    Q_OBJECT

public:
    explicit TdmUserDefComp(QObject* parent = nullptr);

    Query tqLabels;
    UpdateSql usqlLabels;
    DataSource dsLabels;
    Query tqFields;
    UpdateSql usqlFields;
    DataSource dsFields;

    const QString& DataBaseName() const { return databaseName_; }
    // Closes every dataset and points it at the database; raises "Failed to Assign the
    // DataBasename" when that cannot be done.
    void SetDataBaseName(const QString& name);

    // Reopens the labels query on the type code's row (if it has one).
    void OpenType(const QString& typeCode);
    // Reopens the fields query on one record's row of the type (if it has one).
    void OpenRecord(int labelId, int tableId);

private:
    QString databaseName_;
};

} // namespace fire
