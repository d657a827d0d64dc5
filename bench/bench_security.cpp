// The security administration on a database of 2,000 accounts, each holding every module
// and every catalogue item: "Edit Account Information" opened on the login's account and
// on an account found in the user list, OK on an account holding every module, and the
// item permissions of every module rewritten. Targets: under 200 ms each.
// Run by hand: ninja -C build bench_security && QT_QPA_PLATFORM=offscreen
// build/bench/bench_security
#include "bench/FreshDatabase.h"
#include "bench/Timings.h"
#include "core/security/TdmOrvaneSecurity.h"
#include "core/security/TfmEditSecurityForm.h"
#include "db/FirstAdministrator.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/FireApplication.h"
#include "platform/ui/Messages.h"

#include <cstdio>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr int accounts = 2000;
constexpr int rounds = 5;

void exec(const QString& sql)
{
    fire::Query(fire::fireDatabase, sql).execSql();
}

// Accounts CLERK0001 ... with one shared hash (hashing each would take minutes), every
// department, module and catalogue item.
void fill(fire::Database& db)
{
    const QString hash = fire::PasswordHash::hash(QStringLiteral("clerk"));
    fire::Transaction t(db);
    fire::Query insert(fire::fireDatabase,
                       QStringLiteral("INSERT INTO OVUSERS (USERID, USERNAME, PWORD, LAST_NAME, "
                                      "FIRST_NAME, ADMINLEVEL) VALUES (GEN_ID(OVUSER_GEN, 1), "
                                      ":USERNAME, :PWORD, :LAST_NAME, 'PAT', 0)"));
    for (int i = 1; i <= accounts; ++i) {
        insert.paramByName(QStringLiteral("USERNAME"))
            .setValue(QStringLiteral("CLERK%1").arg(i, 4, 10, QLatin1Char('0')));
        insert.paramByName(QStringLiteral("PWORD")).setValue(hash);
        insert.paramByName(QStringLiteral("LAST_NAME")).setValue(QStringLiteral("CLERK %1").arg(i));
        insert.execSql();
    }
    exec(QStringLiteral("INSERT INTO OVFDID (USERID, FDID) SELECT USERID, 'A' FROM OVUSERS "
                        "WHERE USERNAME STARTING WITH 'CLERK'"));
    exec(QStringLiteral("INSERT INTO OVMODULES (USERID, MODULEID, ACCESS) SELECT U.USERID, "
                        "M.MODULEID, 0 FROM OVUSERS U CROSS JOIN MODULETABLE M "
                        "WHERE U.USERNAME STARTING WITH 'CLERK'"));
    exec(QStringLiteral("INSERT INTO OVITEMS (USERID, MODULEID, ITEMID, ITEMACCESS) SELECT "
                        "U.USERID, T.MODULEID, T.ITEMID, 1 FROM OVUSERS U CROSS JOIN ITEMTABLE T "
                        "WHERE U.USERNAME STARTING WITH 'CLERK'"));
    t.commit();
}

// Closes the next modal dialog with OK, as the user picks the row the search found.
void acceptNextDialog()
{
    QTimer::singleShot(0, []() {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
        else
            acceptNextDialog();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    qputenv("FIRE_CONFIG", dir.filePath(QStringLiteral("config")).toUtf8());
    fire::FireApplication app(argc, argv);
    fire::ScriptedAnswerer answers;
    fire::ScopedAnswerer scoped(answers);
    const auto db = fire::bench::openFreshDatabase(dir.path());
    fire::FirstAdministrator{QStringLiteral("A"), QStringLiteral("Alder Fire"),
                             QStringLiteral("CHIEF"), QStringLiteral("chief-7")}
        .write(*db);
    fill(*db);
    fire::Query count(fire::fireDatabase, QStringLiteral("SELECT COUNT(*) AS N FROM OVITEMS"));
    count.open();
    const int items = count.fieldByName(QStringLiteral("N")).asInteger();
    count.close();
    std::printf("%d accounts, %d item permissions\n", accounts + 1, items);

    fire::bench::Timings validate, open, find, ok, rewrite;
    for (int round = 0; round < rounds; ++round) {
        fire::TdmOrvaneSecurity dm;
        dm.UserName = QStringLiteral("CHIEF");
        dm.Password = QStringLiteral("chief-7");
        dm.FDID = QStringLiteral("A");
        validate.add(fire::bench::Timings::measure([&] { dm.ValidateLogin(); }));
        fire::TfmEditSecurityForm window(dm);
        open.add(fire::bench::Timings::measure([&] {
            dm.LoadFDIDs();
            dm.LoadModules();
            dm.TakeLoginAsAdministrator();
            window.ShowLoginAccount();
            window.show();
            QApplication::processEvents();
        }));
        // Find: the list of every account, then the chosen one with its modules and items.
        acceptNextDialog();
        find.add(fire::bench::Timings::measure(
            [&] { window.findChild<QPushButton*>(QStringLiteral("bbFind"))->click(); }));
        ok.add(fire::bench::Timings::measure([&] { window.SaveAccount(); }));
        // Every item permission of the account changed and stored, module by module.
        rewrite.add(fire::bench::Timings::measure([&] {
            for (int m = 0; m < fire::TfmEditSecurityForm::moduleCount; ++m) {
                dm.ItemsModuleID = m;
                dm.OpenItems();
                for (dm.tqItems.first(); !dm.tqItems.eof(); dm.tqItems.next()) {
                    dm.tqItems.edit();
                    dm.tqItems.fieldByName(QStringLiteral("ITEMACCESS")).setValue(3 - round % 2);
                    dm.tqItems.post();
                }
                dm.ApplyItems();
                dm.tqItems.close();
            }
        }));
        window.hide();
    }
    fire::bench::report("login re-validated (one password hash check)", validate, 200);
    fire::bench::report("\"Edit Account Information\" opened on the login's account", open, 200);
    fire::bench::report("Find: the 2,001 accounts listed, one loaded", find, 200);
    fire::bench::report("OK on an account holding every module", ok, 200);
    fire::bench::report("its item permissions of every module rewritten", rewrite, 200);
    if (!answers.shown().isEmpty())
        std::printf("unexpected message: %s\n", qPrintable(answers.shown().first().text));
    return 0;
}
