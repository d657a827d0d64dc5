#pragma once

#include "core/app/TUserPref.h"
#include "platform/data/Query.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmLoginDialog;
}

namespace fire {

// The login window: department, login name and password.
class TfmLoginDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int helpContext = 153;
    // The sizes of FD.FDID and OVUSERS.USERNAME; the boxes take no more.
    static constexpr int fdidLength = 5;
    static constexpr int loginNameLength = 25;

    explicit TfmLoginDialog(QWidget* parent = nullptr);
    ~TfmLoginDialog() override;

    void SetDatabaseName(const QString& name);

    QString fdid() const;
    void setFdid(const QString& fdid);
    QString loginName() const;
    void setLoginName(const QString& name);
    QString password() const;
    // Empties the password box, so the typed password does not linger in the window.
    void clearPassword();

    Query tqFD;
    TUserPref UserPref;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void fillDepartments();

    std::unique_ptr<Ui::TfmLoginDialog> ui;
    bool shownBefore_ = false;
};

} // namespace fire
