/*
 * Builds a small installation for the security tests and drives its account window the way a user
 * would. The constructor sets up settings, main module and database, then writes the first
 * administrator and a second department; further accounts go through the data module's own save.
 * Tests either log a data module in directly or open the administration window with a scripted
 * action. The window helpers find widgets by object name and register the handler for a nested
 * dialog before pressing the button that opens it.
 */
#include "tests/core/security/SecurityFixture.h"

#include "core/security/TdmOrvaneSecurity.h"
#include "db/FirstAdministrator.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>

namespace fire::test {

SecurityFixture::SecurityFixture()
    : settings_(std::make_unique<TestSettings>()), main_(std::make_unique<TdmMain>()),
      tdb_(std::make_unique<TestDatabase>()), scoped_(std::make_unique<ScopedAnswerer>(answers))
{
    FirstAdministrator{QStringLiteral("A"), QStringLiteral("Alder Fire"),
                       QString::fromLatin1(chief), QString::fromLatin1(chiefPassword)}
        .write(tdb_->db());
    tdb_->exec(QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('B', 'Birch Fire')"));
    // CHIEF's key is looked up by name, so nothing here depends on which USERID the first write
    // gave him.
    tdb_->exec(QStringLiteral("INSERT INTO OVFDID (USERID, FDID) "
                              "SELECT USERID, 'B' FROM OVUSERS WHERE USERNAME = 'CHIEF'"));
}

SecurityFixture::~SecurityFixture()
{
    // Released in reverse order of construction: the scoped answerer goes while the answers it
    // refers to still exist, and the settings outlast everything built after them.
    scoped_.reset();
    tdb_.reset();
    main_.reset();
    settings_.reset();
}

int SecurityFixture::addAccount(const Account& account)
{
    TdmOrvaneSecurity dm;
    // The administrator's rights are set by hand instead of through logIn, so adding an account
    // needs no password check.
    dm.LoginAdminLevel = TdmOrvaneSecurity::SystemAdministrator;
    dm.LoginFDIDs = {QStringLiteral("A"), QStringLiteral("B")};
    dm.Mode = TdmOrvaneSecurity::InsertMode;
    dm.UserName = account.name;
    dm.NewPassword = account.password;
    dm.AdminLevel = account.level;
    dm.FDIDs.List = account.fdids;
    for (int m : account.modules)
        dm.Modules.List << QString::number(m);
    dm.SaveUser();
    return dm.UserID;
}

void SecurityFixture::logIn(TdmOrvaneSecurity& dm, const QString& user, const QString& password,
                            const QString& fdid)
{
    dm.UserName = user;
    dm.Password = password;
    dm.FDID = fdid;
    // qFatal ends the whole run, so no test goes on with a module whose login was refused.
    if (!dm.ValidateLogin())
        qFatal("the login %s was refused", qPrintable(user));
    dm.LoadFDIDs();
    dm.LoadModules();
    dm.TakeLoginAsAdministrator();
}

int SecurityFixture::userId(const QString& name)
{
    // MAX without a match yields NULL, which COALESCE turns into 0: an unknown name answers 0.
    return tdb_
        ->scalar(QStringLiteral("SELECT COALESCE(MAX(USERID), 0) FROM OVUSERS WHERE "
                                "USERNAME = '%1'")
                     .arg(name))
        .toInt();
}

QStringList SecurityFixture::rowsOf(const QString& table, int userId, const QString& columns)
{
    // Rows are sorted by the columns asked for, so comparisons don't hang on storage order. With *
    // the sort takes the first two columns, so the table needs at least two.
    const QString order = columns == QLatin1String("*") ? QStringLiteral("1, 2") : columns;
    return rowsAsText(tdb_->db(),
                      QStringLiteral("SELECT %1 FROM %2 WHERE USERID = :USERID ORDER BY %3")
                          .arg(columns, table, order),
                      {{QStringLiteral("USERID"), userId}});
}

QStringList SecurityFixture::messages() const
{
    QStringList texts;
    for (const MessageRequest& request : answers.shown())
        texts << request.text;
    return texts;
}

bool SecurityFixture::run(const QString& user, const QString& password, const QString& fdid,
                          ModalDriver::Action action, QString* passwordAfter)
{
    // Registered before Execute, which returns only once the window has closed. An empty action
    // registers nothing.
    if (action)
        ModalDriver::onNextModal(action);
    TSecurityFormComp security;
    security.SetFDID(fdid);
    security.SetLoginName(user);
    security.SetPassword(password);
    const bool shown = security.Execute();
    if (passwordAfter)
        *passwordAfter = security.Password;
    return shown;
}

QLineEdit* SecurityFixture::edit(QWidget* window, const char* name)
{
    return qobject_cast<QLineEdit*>(ModalDriver::child(window, QString::fromLatin1(name)));
}

QCheckBox* SecurityFixture::moduleBox(QWidget* window, int moduleId)
{
    // Module 2 is the box cbModule2; a child of another class gives null.
    return qobject_cast<QCheckBox*>(
        ModalDriver::child(window, QStringLiteral("cbModule%1").arg(moduleId)));
}

QAbstractButton* SecurityFixture::button(QWidget* window, const char* name)
{
    return qobject_cast<QAbstractButton*>(ModalDriver::child(window, QString::fromLatin1(name)));
}

void SecurityFixture::findAccount(QWidget* window, const QString& name)
{
    ModalDriver::onNextModal([name](QWidget* lookup) {
        QTest::keyClicks(ModalDriver::child(lookup, QStringLiteral("edSearch")), name);
        closeWith(lookup, "bbOK");
    });
    ModalDriver::click(window, QStringLiteral("bbFind"));
}

void SecurityFixture::chooseFDIDs(QWidget* window, const QStringList& fdids)
{
    ModalDriver::onNextModal([fdids](QWidget* dialog) {
        auto* grid =
            qobject_cast<QTableView*>(ModalDriver::child(dialog, QStringLiteral("dbgLookup")));
        // Drops the dialog's initial selection, so only the listed departments remain. Select then
        // adds row by row: A and B end up both selected, and a code not in the grid is skipped
        // silently.
        grid->selectionModel()->clearSelection();
        for (const QString& fdid : fdids)
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                if (grid->model()->index(row, 0).data().toString() == fdid)
                    grid->selectionModel()->select(grid->model()->index(row, 0),
                                                   QItemSelectionModel::Select |
                                                       QItemSelectionModel::Rows);
        closeWith(dialog, "bbOK");
    });
    ModalDriver::click(window, QStringLiteral("btnSelectFDIDs"));
}

bool SecurityFixture::closeWith(QWidget* window, const char* buttonName)
{
    ModalDriver::click(window, QString::fromLatin1(buttonName));
    // Still visible means the button did not close the window; cancelling keeps it from blocking
    // the test.
    if (!window->isVisible())
        return true;
    ModalDriver::click(window, QStringLiteral("bbCancel"));
    return false;
}

} // namespace fire::test
