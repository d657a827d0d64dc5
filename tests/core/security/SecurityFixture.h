#pragma once

#include "core/app/TdmMain.h"
#include "core/security/TSecurityFormComp.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"

#include <memory>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QList>
#include <QStringList>

namespace fire {
class TdmOrvaneSecurity;
}

namespace fire::test {

// An installation with two departments, A and B, and its first administrator CHIEF (a
// System Administrator of both, holding every module and item); accounts are added through
// the security data module as the window stores them. Every message box is answered by
// the script.
class SecurityFixture {
public:
    struct Account {
        QString name;
        QString password;
        int level = 0;
        QStringList fdids;
        QList<int> modules;
    };

    static constexpr const char* chief = "CHIEF";
    static constexpr const char* chiefPassword = "chief-7";

    SecurityFixture();
    ~SecurityFixture();

    TestDatabase& tdb() { return *tdb_; }
    TdmMain& main() { return *main_; }
    ScriptedAnswerer answers;

    int addAccount(const Account& account);
    // The data module validated for a login and taken as the administrator, as the launcher
    // leaves it.
    static void logIn(TdmOrvaneSecurity& dm, const QString& user, const QString& password,
                      const QString& fdid);
    int userId(const QString& name);
    QStringList rowsOf(const QString& table, int userId, const QString& columns);
    QStringList messages() const;

    // Runs the security administration for a login; the action works the account window
    // and must close it. Answers Execute's result.
    bool run(const QString& user, const QString& password, const QString& fdid,
             ModalDriver::Action action, QString* passwordAfter = nullptr);

    // What a user does in the account window.
    static QLineEdit* edit(QWidget* window, const char* name);
    static QCheckBox* moduleBox(QWidget* window, int moduleId);
    static QAbstractButton* button(QWidget* window, const char* name);
    static void findAccount(QWidget* window, const QString& name);
    static void chooseFDIDs(QWidget* window, const QStringList& fdids);
    // Presses the button; a window that stays open is cancelled. True when it closed.
    static bool closeWith(QWidget* window, const char* buttonName);

private:
    std::unique_ptr<TestSettings> settings_;
    std::unique_ptr<TdmMain> main_;
    std::unique_ptr<TestDatabase> tdb_;
    std::unique_ptr<ScopedAnswerer> scoped_;
};

} // namespace fire::test
