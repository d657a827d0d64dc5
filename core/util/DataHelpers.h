#pragma once

#include <QString>

class QObject;

namespace fire {

class ClientDataSet;
class DataSet;
class DataSource;
class Query;

// Saving and deleting through data sources and queries. Failures raise DatabaseError with
// the texts the windows show ("Failed to Post tqIncident").

// Posts the dataset when it is in edit or insert state; false when there was nothing to post.
bool PostIfEditing(DataSource* source);
// Applies and commits the pending cached updates of a query, in a transaction of the
// query's database (or the caller's). On failure every change stays pending.
bool ApplyIfQueryPending(DataSource* source);
// PostIfEditing, then ApplyIfQueryPending; always true.
bool PostAndApply(DataSource* source);
// Deletes the current row when there is one.
void DeleteCurrent(Query& query);
// Opens the dataset when closed and appends a record, left in insert state.
void AppendRecord(DataSet& dataSet);
// Deletes every row; true when at least one was deleted.
bool DeleteAll(Query& query);

// Every query owned by the component (at any depth).
void OpenAllDataSets(QObject* owner);
void CloseAllDataSets(QObject* owner);
// Queries and stored procedures owned by the component.
void SetDataSetsDatabaseName(QObject* owner, const QString& databaseName);

// Fills the query's parameters from the change the client dataset stands on while it
// applies its changes: ":NAME" takes the new value (the old one when unchanged),
// ":OLD_NAME" the old value; parameters named after no field are left alone.
void SetQueryParamsFromDelta(Query& query, ClientDataSet& delta);

} // namespace fire
