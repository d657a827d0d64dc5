#pragma once

#include "platform/data/Database.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmFireCode;
}

namespace fire {

class PendingEditsGuard;
class TCodeHeadingPair;

// "Fire Code File Maintenance": every heading of the code table with its codes, edited on
// the program's heading/code pair, and the exchange file both ways. OK saves and stays;
// every way of closing asks about pending updates.
class TfmFireCode : public QDialog {
    Q_OBJECT

public:
    explicit TfmFireCode(TCodeHeadingPair& codes, QWidget* parent = nullptr);
    ~TfmFireCode() override;

    QString DataBaseName = fireDatabase;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void sbAddClick();
    void sbDeleteClick();
    void btAddClick();
    void btDeleteClick();
    void sbtFindTitleClick();
    void bbOKClick();
    void bbCancelClick();
    void sbtImportCodesClick();
    void sbtExportCodesClick();

    // Pending for the question: saved changes, or a row typed into and not posted.
    bool EditsPending() const;
    // Saves what is pending; false when the save failed (shown already).
    bool SavePending();
    // Asks about pending edits first (Yes saves, No drops them); then the queries close
    // for the exchange dialog and open again after it.
    template <typename Dialog> void RunExchange(Dialog& dialog);
    template <typename Action> void guarded(Action action);

    TCodeHeadingPair& dm_;
    std::unique_ptr<Ui::TfmFireCode> ui;
    PendingEditsGuard* pendingEdits_;
    bool shown_ = false;
};

} // namespace fire
