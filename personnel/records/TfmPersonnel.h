#pragma once

#include "platform/data/RecordAsRead.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmPersonnel;
}

namespace fire {

class PendingEditsGuard;
class TdmFireMainPersonnel;

// The basic "Personnel File Maintenance" of incident reporting: a member's identifying data
// on the incident side's personnel module. The typed name selects or makes a shared NAME
// row; the member is written by the module's save sequence. Without the edit right the
// window only shows and searches.
class TfmPersonnel : public QDialog {
    Q_OBJECT

public:
    explicit TfmPersonnel(TdmFireMainPersonnel& dm, QWidget* parent = nullptr);
    ~TfmPersonnel() override;

    bool CanEdit() const { return canEdit_; }
    void OpenAll();
    void CloseAll();
    // The member's name row for the typed name; 0 when there is none.
    int NameId();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void search();
    void insert();
    // Apply and OK; false when the member was not written.
    bool apply();
    void cancel();
    void remove();
    void saveSequence();
    void showAge();
    void setEditable(bool on);
    bool changesPending() const;

    std::unique_ptr<Ui::TfmPersonnel> ui;
    TdmFireMainPersonnel& dm_;
    PendingEditsGuard* guard_ = nullptr;
    bool canEdit_ = false;
    bool cancelling_ = false;
    bool shown_ = false;
    bool saveFailed_ = false;
    // The member's row and detail rows as the window read them, for his delete.
    RecordAsRead memberShown_;
};

} // namespace fire
