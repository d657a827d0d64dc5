#pragma once

#include "platform/data/Database.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

#include <QList>
#include <QObject>
#include <QString>

namespace fire {

// The installation's settings row (SYSTEM) and the default reporting state of the export
// template, as System Defaults edits them. The row is written the moment it is posted.
class TdmSystemDefaults : public QObject {
    Q_OBJECT

public:
    explicit TdmSystemDefaults(const QString& databaseName = fireDatabase,
                               QObject* parent = nullptr);
    ~TdmSystemDefaults() override;

    // Every column of SYSTEM. A post writes SYSTEM_ID, and INCIDENTNO only when it was
    // changed, under the lock the incident counter takes: a number drawn meanwhile by
    // another workstation is neither lost nor handed out twice.
    Query tqSystem;
    DataSource dsSystem;
    // The inspection code sets by code; empty where the installation has none.
    Query tqInspCodeSet;
    DataSource dsInspCodeSet;

    // Opens the row when it is closed (starting one when the table has none) and puts it
    // into edit.
    void EditSystem();
    // Writes the row's edit, or a write that failed before; raises when the database
    // refuses, the edit then still to be written.
    void PostSystem();
    // Takes the row out of edit without writing and closes it.
    void DropSystem();

    bool DisplayLogo();
    void WriteDisplayLogo(bool on);

    // The KEYVALUE of the template's row 102 "CONSTANT"; empty when there is none.
    QString ReportingState();
    // Remembers the "CONSTANT" rows that hold the state now, for SaveReportingState.
    void OpenStateRows();
    bool StateRowsOpen() const { return stateRowsOpen_; }
    // Writes the state into the remembered rows in one transaction; with no state before,
    // only row 102 (made when missing). The rows are then forgotten.
    void SaveReportingState(const QString& state);
    void CloseStateRows();

    // Opens the inspection code sets; a database without them lists none.
    void OpenInspectionCodeSets();

    static constexpr int reportingStateRow = 102;

private:
    void writeSystem();

    QString databaseName_;
    QList<int> stateRows_;
    QString openedState_;
    bool stateRowsOpen_ = false;
};

} // namespace fire
