#pragma once

#include "core/app/TUserPref.h"
#include "core/codes/TCodeBrowser.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "platform/spell/TVSSpell.h"

#include <memory>
#include <QDialog>
#include <QString>

namespace Ui {
class TfmLibraryMain;
}

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace fire {

class DBGrid;
class Query;
class TdmLibrary;

// "Fire Library": one library item with its authors and publishers, how it was acquired,
// and whom it is checked out to or held for. The catalogue and action panels stay disabled
// until an item is found or inserted. Moving into the catalogue's other boxes, the grids or
// the action panel checks the reference number (given, no other item's) and stores the
// item; leaving a grid stores it too. OK stores and closes, and stays open when the item
// cannot be stored; Cancel, Escape and the close box drop what is not yet stored.
class TfmLibraryMain : public QDialog {
    Q_OBJECT

public:
    explicit TfmLibraryMain(TdmLibrary& dm, QWidget* parent = nullptr);
    ~TfmLibraryMain() override;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A check-out or a hold: its box, member, name and date.
    struct Loan {
        QCheckBox* box;
        QLineEdit* name;
        QDateEdit* date;
        QPushButton* pick;
        const char* idField;
        const char* nameField;
        const char* dateField;
    };

    void btnOkClick();
    void btnAddClick();
    void btnDeleteClick();
    void btnfindClick();
    void btnAddAuthorClick();
    void btnDeleteAuthorClick();
    void btnAddPublisherClick();
    void btnDeletePublisherClick();
    void EditCodes(const QString& title, Query& list);
    void dbcbDonatedClick();
    // The box ticked or unticked by the user: a date for a tick, nobody for an untick.
    void LoanBoxClick(const Loan& loan);
    // The member picked becomes the loan's, with today's date and the member's name.
    void PickMember(const Loan& loan);
    // The box shows whether the data names a loan.
    void FollowLoan(const Loan& loan);
    void FollowLoans();
    // Runs the reference rules; true when the reference number stands.
    bool CheckReference();
    void RestoreReference();
    void SetPanelsEnabled(bool enabled);
    void NameListLeft(DBGrid& grid);
    template <typename Action> void onClick(QPushButton* button, Action action);

    TdmLibrary& dm_;
    std::unique_ptr<Ui::TfmLibraryMain> ui;
    TCodeBrowser codeBrowser_;
    TPersonnelBrowser personnelBrowser_;
    TUserPref userPref_;
    TVSSpell spell_;
    Loan checkedOut_;
    Loan onHold_;
    // The reference number as it was when its box was last entered.
    QString enteredReference_;
    bool checking_ = false;
    bool shown_ = false;
};

} // namespace fire
