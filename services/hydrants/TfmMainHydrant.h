#pragma once

#include "platform/spell/TVSSpell.h"

#include <memory>
#include <QDialog>
#include <QString>

namespace Ui {
class TfmMainHydrant;
}

class QWidget;

namespace fire {

class HydrantRecordDialog;
class HydrantRecordModule;
class Query;
class RecordAsRead;
class TdmHydrant;
class TdmHydrantComponents;

// "Hydrants": one hydrant with its outlets, and the lists of its outages, maintenance
// records and flow tests. The header and the pages stay disabled until a hydrant is shown.
// The hydrant is stored when the focus leaves the header or the outlets grid (quietly: a
// hydrant with a blank or taken number or no location stays pending), and on OK, Apply,
// Insert, Find, Merge, a page change, "Add new outlet size" and "Find in location file",
// which tell the user what keeps it from being stored and stop there. Cancel and Escape
// drop whatever is not yet stored.
class TfmMainHydrant : public QDialog {
    Q_OBJECT

public:
    TfmMainHydrant(TdmHydrant& dm, TdmHydrantComponents& components, QWidget* parent = nullptr);
    ~TfmMainHydrant() override;

    // The hydrant the launcher showed; 0 when none.
    int StartHydrantId = 0;

    void EnableEditing();
    void DisableEditing();
    // CheckNewNumber: the live check is StoreHydrant's, through TdmHydrant::Refusal.
    // Stores the shown hydrant, telling the user what keeps it from being stored; false then,
    // with the focus on the field.
    bool StoreHydrant(bool spellCheck);
    // Page 0 opens the outage and maintenance lists, page 1 closes them.
    void RefreshPageLists(int page);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void bbOKClick();
    void bbApplyClick();
    void bbInsertClick();
    void bbDeleteClick();
    void bbFindClick();
    void bbMergeClick();
    void PageChanged(int page);
    void AddOutletClick();
    void DeleteOutletClick();
    void FindLocationClick();
    void EditDistrictsClick();
    void EditCodes(const QString& title, Query& list);
    void LeaveHydrantNo();
    void LeaveMainSize();
    void FocusChanged(QWidget* old, QWidget* now);
    // The Testing page; the test list is read again after each change.
    void AddTestClick();
    void EditTestClick();
    void DeleteTestClick();
    int CurrentTestId() const;
    void ReopenTests();
    // Outlet sizes, outages and maintenance records of the shown hydrant.
    void ConnectUpkeep();
    void EditOutletSizesClick();
    void OutageDialog(bool add);
    void MaintenanceDialog(bool add);
    // The dialog on a fresh module for the current row of the list (none when it is empty);
    // the list is read again once the dialog stored the record.
    void RunRecordDialog(HydrantRecordModule& module, HydrantRecordDialog& dialog, Query& list,
                         const char* keyColumn, bool add);
    void DeleteListedRecord(HydrantRecordModule& module, RecordAsRead& listed, Query& list,
                            const char* keyColumn);
    void ReopenList(Query& list);
    // The user is told what keeps the hydrant from being stored, with the focus on it.
    void ShowRefusal();
    // Ties a button to its action, with failures shown.
    template <typename Action> void onClick(QWidget* button, Action action);

    TdmHydrant& dm_;
    TdmHydrantComponents& components_;
    std::unique_ptr<Ui::TfmMainHydrant> ui;
    TVSSpell spell_;
    QString enteredNumber_;
    int page_ = 0;
    bool changingPage_ = false;
    bool shown_ = false;
};

} // namespace fire
