#pragma once

#include "core/util/TSafeNamedStringList.h"
#include "platform/data/ClientDataSet.h"

#include <array>
#include <memory>
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QToolButton;

namespace Ui {
class TfmEditSecurityForm;
}

namespace fire {

class TdmOrvaneSecurity;

// "Edit Account Information": one account's login, name, rights, modules and departments.
// Administrators find, insert, edit and delete accounts; a plain user sees his own account
// and can only cancel.
class TfmEditSecurityForm : public QDialog {
    Q_OBJECT

public:
    static constexpr int moduleCount = 8;

    explicit TfmEditSecurityForm(TdmOrvaneSecurity& dm, QWidget* parent = nullptr);
    ~TfmEditSecurityForm() override;

    int UserID = 0;
    // 0 view, 1 saved, 2 editing an existing account, 3 inserting a new account.
    int Mode = 0;
    TSafeNamedStringList Modules;
    TSafeNamedStringList FDIDs;

    // Puts the account the data module validated on screen, as the window opens.
    void ShowLoginAccount();
    void ApplyRights();
    void ShowModuleButtons();
    void ClearFields();
    // Stores the account on screen in modes 2 and 3; raises on invalid input or failure.
    bool SaveAccount();
    void ShowSecurityItems(int moduleId);
    void InsertCtrls();
    void EditCtrls();
    // Delete is enabled only where the rules let the login delete the account on screen.
    void EnableDelete();
    void SetDBFields();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* moduleBox(int moduleId) const;
    QToolButton* itemsButton(int moduleId) const;
    bool administrator() const;
    int rights() const;
    void setRights(int level);
    void attachTicks(bool on);
    // Ticks or unticks a box; with the handler detached nothing else happens.
    void setTicked(int moduleId, bool on, bool runHandler);
    void moduleTicked(int moduleId, bool ticked);
    void showAccount(int userId);
    // Names, rights, module boxes and departments of the account the data module holds.
    void showAccountFields();
    // The account's names as stored: the boxes show them, and what is typed over them counts
    // as not yet saved.
    void showNames(const QString& userName, const QString& firstName, const QString& mi,
                   const QString& lastName);
    // A name box's text as taken into the account's row.
    QString typedName(const char* column) const;
    // The warning for the ADMINISTRATOR account, asked once per account shown.
    bool confirmAdministratorChange();

    void FormShow();
    void bbOKClick();
    void bbApplyClick();
    void bbInsertClick();
    void bbDeleteClick();
    void bbFindClick();
    void btnSelectFDIDsClick();
    void btnAddModuleItemsClick();

    TdmOrvaneSecurity& dm_;
    // The names of the account on screen, the one row the name boxes are bound to.
    ClientDataSet names_;
    DataSource dsNames_{&names_};
    std::unique_ptr<Ui::TfmEditSecurityForm> ui;
    QButtonGroup* rightsGroup_;
    std::array<bool, moduleCount> attached_{};
    bool shown_ = false;
    bool administratorConfirmed_ = false;
};

} // namespace fire
