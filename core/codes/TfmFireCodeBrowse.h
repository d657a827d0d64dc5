#pragma once

#include "platform/data/Database.h"

#include <memory>
#include <QDialog>
#include <QString>

namespace Ui {
class TfmFireCodeBrowse;
}

namespace fire {

class DBGrid;
class PendingEditsGuard;
class Query;
class TdmBrowseCodes;

// "Code Editor": the codes of one heading title, or the ZIP codes for the title "ZIP CODE",
// to look up, pick and (unless read-only) edit. A title no heading has gets a new heading,
// written with the window's next save.
class TfmFireCodeBrowse : public QDialog {
    Q_OBJECT

public:
    explicit TfmFireCodeBrowse(TdmBrowseCodes& codes, QWidget* parent = nullptr);
    ~TfmFireCodeBrowse() override;

    // Given before the window is shown.
    QString CodeTitle;
    QString DataBaseName = fireDatabase;
    bool Searchable = true;
    bool AutomaticCode = false;
    bool ReadOnly = false;

    // The row picked with OK; empty otherwise.
    QString Code;
    QString Description;
    QString City;
    QString State;

    QWidget* SearchPanel() const;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void sbInsertClick();
    void sbDeleteClick();
    void bbOKClick();
    void bbCancelClick();
    void bbhelpClick();
    void cbSearchOptionClick();
    void edSearchChange();
    void edSearchEnter();

    void PrepareHeading();
    void ShowZipCodeMode();
    void MakeReadOnly();
    void RunSearch();
    // Saves every pending change and reads the lists again; false when the save failed,
    // and then every change is still pending.
    bool SaveAndReopen();
    // Asks whether to save pending changes; false when the user chose to save and it failed.
    bool AskToSavePending();
    // Pending for the question on closing: saved changes, or a row typed into and not posted.
    bool EditsPending() const;

    void ArrangeColumns();
    // The search box takes no more than the chosen column holds.
    void LimitSearchText();
    bool ZipMode() const;
    Query& ActiveQuery() const;
    DBGrid& ActiveGrid() const;
    // Runs a user's action, showing a failure instead of letting it end the window.
    template <typename Action> void guarded(Action action);

    TdmBrowseCodes& dm_;
    std::unique_ptr<Ui::TfmFireCodeBrowse> ui;
    PendingEditsGuard* pendingEdits_;
    bool shown_ = false;
    bool focusingSearch_ = false;
};

} // namespace fire
