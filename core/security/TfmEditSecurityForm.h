#pragma once

#include "core/util/TSafeNamedStringList.h"
#include "platform/ui/ShownRow.h"

#include <array>
#include <memory>
#include <QDialog>

class QCheckBox;
class QToolButton;

namespace Ui {
class TfmEditSecurityForm;
}

namespace fire {

class RadioGroupLink;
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
    void attachTicks(bool on);
    // Ticks or unticks a box; with the handler detached nothing else happens.
    void setTicked(int moduleId, bool on, bool runHandler);
    void moduleTicked(int moduleId, bool ticked);
    void showAccount(int userId);
    // Names, rights, module boxes and departments of the account the data module holds.
    void showAccountFields();
    // The account as stored (a level below 0 chooses no rights): the boxes show it, and what
    // is typed or ticked over it counts as not yet saved. No tick handler runs.
    void showFields(const QString& userName, const QString& firstName, const QString& mi,
                    const QString& lastName, int level, const QStringList& modules,
                    const QStringList& fdids);
    // A name box's text as taken into the account's row.
    QString typedName(const char* column);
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
    // The account on screen, the one row its boxes, rights, modules and list are bound to.
    ShownRow account_;
    std::unique_ptr<Ui::TfmEditSecurityForm> ui;
    RadioGroupLink* rights_ = nullptr;
    std::array<bool, moduleCount> attached_{};
    bool shown_ = false;
    bool followingRights_ = false; // the row is taking a checked level, or being shown
    bool administratorConfirmed_ = false;
};

} // namespace fire
