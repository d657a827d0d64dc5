#pragma once

#include "platform/data/firebird/Firebird.h"
#include "platform/data/Params.h"

#include <memory>
#include <QObject>
#include <QString>

namespace fire {

class Database;

// Runs a stored procedure: input parameters by name, output values afterwards as
// parameters of the same names. Record keys come from GET_<table>ID (STEP 1, output ID).
class StoredProc : public QObject {
    Q_OBJECT

public:
    explicit StoredProc(QObject* parent = nullptr);
    StoredProc(const QString& databaseName, const QString& procedureName,
               QObject* parent = nullptr);
    ~StoredProc() override;

    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name) { databaseName_ = name; }
    const QString& storedProcName() const { return procName_; }
    void setStoredProcName(const QString& name);

    // Reads the procedure's input and output parameters from the database.
    void prepare();
    Params& params();
    Param& paramByName(const QString& name) { return params().byName(name); }
    // EXECUTE PROCEDURE with the input values, in the database's transaction or its own.
    void execProc();
    // A procedure that only reads runs, outside a transaction of the caller's, in a
    // read-only one of its own, whose commit writes nothing to the file.
    void setReadsOnly(bool readsOnly) { readsOnly_ = readsOnly; }
    bool readsOnly() const { return readsOnly_; }

    // The next key from GET_<table>ID: execute with STEP = 1, answer ID.
    static int nextId(const QString& databaseName, const QString& procedureName);

private:
    QString databaseName_;
    QString procName_;
    QStringList inputs_;
    QStringList outputs_;
    Params params_;
    bool prepared_ = false;
    bool readsOnly_ = false;
    // Shared with every StoredProc of the procedure on the connection (ProcedureCall).
    std::shared_ptr<fb::Statement> statement_;
    int generation_ = -1;
};

} // namespace fire
