// What an administrator can hand out: the modules he holds, the items he holds enabled and
// rights up to his own, to another account and to his own; a System Administrator holds
// everything; a plain user hands out nothing. Tried through the account and item windows as
// a user works them, and through the data module directly. An administrator used to be able
// to tick any module and enable any item, his own account's included.
#include "core/security/TdmOrvaneSecurity.h"
#include "tests/core/security/SecurityFixture.h"
#include "tests/support/GridCells.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace fire;
using test::ModalDriver;
using test::SecurityFixture;

namespace {

// One thing handed out: a module, an item's access (with a typed password), or rights.
struct Grant {
    enum Kind { Module, Item, Level } kind = Module;
    int module = 0;
    int item = 0;
    int value = 0; // the item's access, or the rights
    QString password;

    static Grant ofModule(int moduleId) { return {Module, moduleId, 0, 0, {}}; }
    static Grant ofItem(int moduleId, int itemId, int access, const QString& typed = {})
    {
        return {Item, moduleId, itemId, access, typed};
    }
    static Grant ofRights(int level) { return {Level, 0, 0, level, {}}; }
};

// The administering logins: one per rights level, each holding the modules 2 and 5 and, of
// all their items, only (2,9) "Security Administration" enabled.
const QStringList logins{QStringLiteral("CLERK"), QStringLiteral("CAPTAIN"),
                         QStringLiteral("MARSHAL")};
const QString loginPassword = QStringLiteral("pw-1");
const QString recruit = QStringLiteral("RECRUIT");

const char* rightsButtons[] = {"rbUser", "rbFDIDLevel", "rbSystemAdministrator"};

// What the account holds: rights, modules, and every item that opens ("m,i=access").
QStringList holdings(SecurityFixture& fx, int userId)
{
    return fx.rowsOf(QStringLiteral("OVUSERS"), userId, QStringLiteral("ADMINLEVEL")) +
           fx.rowsOf(QStringLiteral("OVMODULES"), userId, QStringLiteral("MODULEID")) +
           test::rowsAsText(fx.tdb().db(),
                            QStringLiteral("SELECT MODULEID, ITEMID, ITEMACCESS, "
                                           "IIF(PWORD IS NULL, 'none', 'set') FROM OVITEMS "
                                           "WHERE USERID = :U AND ITEMACCESS IN (1, 2) "
                                           "ORDER BY 1, 2"),
                            {{QStringLiteral("U"), userId}});
}

QString accessText(int access)
{
    return access == 1 ? QStringLiteral("Enabled") : QStringLiteral("Password");
}

// The row of the item in the items grid.
int itemRow(DBGrid* grid, SecurityFixture& fx, int module, int item)
{
    const QString description =
        fx.tdb()
            .scalar(QStringLiteral("SELECT DESCRIPTION FROM ITEMTABLE WHERE MODULEID = %1 AND "
                                   "ITEMID = %2")
                        .arg(module)
                        .arg(item))
            .toString();
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->model()->index(row, 0).data().toString() == description)
            return row;
    return -1;
}

} // namespace

Q_DECLARE_METATYPE(Grant)

class GrantableRightsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void grantingWhatOneHolds_data();
    void grantingWhatOneHolds();
    void windowOffersOnlyWhatCanBeGranted_data();
    void windowOffersOnlyWhatCanBeGranted();

private:
    std::unique_ptr<SecurityFixture> fx;

    void grantThroughWindow(const QString& login, const QString& target, const Grant& grant);
    void grantThroughDataModule(const QString& login, const QString& target, const Grant& grant);
};

void GrantableRightsTest::init()
{
    fx = std::make_unique<SecurityFixture>();
    for (int level = 0; level < logins.size(); ++level) {
        const int id =
            fx->addAccount({logins.at(level), loginPassword, level, {QStringLiteral("A")}, {2, 5}});
        fx->tdb().exec(QStringLiteral("UPDATE OVITEMS SET ITEMACCESS = 3 WHERE USERID = %1 AND "
                                      "NOT (MODULEID = 2 AND ITEMID = 9)")
                           .arg(id));
    }
    const int target = fx->addAccount({recruit, loginPassword, 0, {QStringLiteral("A")}, {2}});
    fx->tdb().exec(
        QStringLiteral("UPDATE OVITEMS SET ITEMACCESS = 3 WHERE USERID = %1").arg(target));
}

void GrantableRightsTest::cleanup()
{
    QTRY_VERIFY(!ModalDriver::pending());
    fx.reset();
}

void GrantableRightsTest::grantingWhatOneHolds_data()
{
    QTest::addColumn<int>("level");   // of the login
    QTest::addColumn<bool>("own");    // granted to his own account, else to RECRUIT
    QTest::addColumn<bool>("window"); // through the windows, else the data module
    QTest::addColumn<Grant>("grant");
    QTest::addColumn<bool>("allowed");

    struct Case {
        const char* name;
        Grant grant;
        int lowestLevel; // the lowest login level allowed to hand it out
    };
    const QList<Case> others{
        {"module held", Grant::ofModule(5), 1},
        {"module lacked", Grant::ofModule(4), 2},
        {"item held enabled", Grant::ofItem(2, 9, 1), 1},
        {"item held disabled", Grant::ofItem(2, 1, 1), 2},
        {"password of an item held disabled", Grant::ofItem(2, 1, 2, QStringLiteral("s3cret")), 2},
        {"rights User", Grant::ofRights(0), 1},
        {"rights FDID Level", Grant::ofRights(1), 1},
        {"rights System Administrator", Grant::ofRights(2), 2},
    };
    // His own account: only a System Administrator gains what he lacks.
    const QList<Case> own{
        {"own: module lacked", Grant::ofModule(4), 2},
        {"own: item held disabled", Grant::ofItem(2, 1, 1), 2},
        {"own: password of an item held disabled", Grant::ofItem(2, 3, 2, QStringLiteral("x9")), 2},
        {"own: rights above", Grant::ofRights(2), 2},
    };
    for (int level = 0; level <= 2; ++level)
        for (const bool window : {true, false})
            for (const bool self : {false, true})
                for (const Case& c : self ? own : others)
                    QTest::addRow("level %d, %s, %s", level, window ? "window" : "data module",
                                  c.name)
                        << level << self << window << c.grant
                        << (level >= 1 && level >= c.lowestLevel);
}

void GrantableRightsTest::grantingWhatOneHolds()
{
    QFETCH(int, level);
    QFETCH(bool, own);
    QFETCH(bool, window);
    QFETCH(Grant, grant);
    QFETCH(bool, allowed);
    const QString login = logins.at(level);
    const QString target = own ? login : recruit;
    const int targetId = fx->userId(target);
    const QStringList before = holdings(*fx, targetId);

    if (window)
        grantThroughWindow(login, target, grant);
    else
        grantThroughDataModule(login, target, grant);

    const QStringList after = holdings(*fx, targetId);
    const QStringList shown = fx->messages();
    if (!allowed) {
        QVERIFY2(after == before, qPrintable(after.join(QLatin1Char(' '))));
        // The data module says why; the window never offered it.
        QCOMPARE(shown.size(), window ? 0 : 1);
        return;
    }
    QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
    switch (grant.kind) {
    case Grant::Module:
        QVERIFY(after.contains(QString::number(grant.module)));
        break;
    case Grant::Level:
        QCOMPARE(after.first(), QString::number(grant.value));
        break;
    case Grant::Item:
        QVERIFY2(after.contains(QStringLiteral("%1|%2|%3|%4")
                                    .arg(grant.module)
                                    .arg(grant.item)
                                    .arg(grant.value)
                                    .arg(grant.password.isEmpty() ? "none" : "set")),
                 qPrintable(after.join(QLatin1Char(' '))));
        break;
    }
    // Nothing else was handed out: a module ticked in the window brings its items along, and
    // only those the login may grant open.
    for (const QString& row : after)
        if (!before.contains(row) && row.count(QLatin1Char('|')) == 3 && level < 2)
            QVERIFY2(row.startsWith(QLatin1String("2|9|")) ||
                         row == QStringLiteral("%1|%2|%3|%4")
                                    .arg(grant.module)
                                    .arg(grant.item)
                                    .arg(grant.value)
                                    .arg(grant.password.isEmpty() ? "none" : "set"),
                     qPrintable(row));
}

void GrantableRightsTest::grantThroughWindow(const QString& login, const QString& target,
                                             const Grant& grant)
{
    fx->run(login, loginPassword, QStringLiteral("A"), [&](QWidget* w) {
        if (target != login) {
            // A plain user has no Find: he reaches no other account.
            if (!SecurityFixture::button(w, "bbFind")->isVisibleTo(w)) {
                SecurityFixture::closeWith(w, "bbCancel");
                return;
            }
            SecurityFixture::findAccount(w, target);
        }
        switch (grant.kind) {
        case Grant::Module:
            // A box that is not offered does not take the click.
            SecurityFixture::moduleBox(w, grant.module)->click();
            break;
        case Grant::Level:
            SecurityFixture::button(w, rightsButtons[grant.value])->click();
            break;
        case Grant::Item: {
            QAbstractButton* itemsButton = SecurityFixture::button(
                w, qPrintable(QStringLiteral("sbtItems%1").arg(grant.module)));
            if (!itemsButton->isEnabled())
                break;
            ModalDriver::onNextModal([&](QWidget* items) {
                auto* grid =
                    qobject_cast<DBGrid*>(ModalDriver::child(items, QStringLiteral("dbgItems")));
                const int row = itemRow(grid, *fx, grant.module, grant.item);
                QVERIFY(row >= 0);
                test::chooseInCell(grid, row, 1, accessText(grant.value));
                if (!grant.password.isEmpty() && test::openCellEditor<QLineEdit>(grid, row, 2))
                    test::typeIntoCell(grid, row, 2, grant.password);
                SecurityFixture::closeWith(items, "bbOK");
            });
            itemsButton->click();
            break;
        }
        }
        SecurityFixture::closeWith(w, "bbOK");
    });
}

void GrantableRightsTest::grantThroughDataModule(const QString& login, const QString& target,
                                                 const Grant& grant)
{
    TdmOrvaneSecurity dm;
    SecurityFixture::logIn(dm, login, loginPassword, QStringLiteral("A"));
    dm.UserID = fx->userId(target);
    QVERIFY(dm.LoadAccount());
    dm.LoadModules();
    dm.LoadFDIDs();
    dm.Mode = TdmOrvaneSecurity::EditMode;
    try {
        switch (grant.kind) {
        case Grant::Module:
            dm.Modules.List << QString::number(grant.module);
            dm.SaveUser();
            break;
        case Grant::Level:
            dm.AdminLevel = grant.value;
            dm.SaveUser();
            break;
        case Grant::Item:
            dm.ItemsModuleID = grant.module;
            dm.OpenItems();
            QVERIFY(dm.tqItems.locate(QStringLiteral("ITEMID"), grant.item));
            dm.tqItems.edit();
            dm.tqItems.fieldByName(QStringLiteral("ITEMACCESS")).setValue(grant.value);
            if (!grant.password.isEmpty())
                dm.tqItems.fieldByName(QStringLiteral("TYPED_PWORD")).setValue(grant.password);
            dm.ApplyItems();
            break;
        }
    } catch (const std::exception& e) {
        Messages::showException(e);
    }
}

void GrantableRightsTest::windowOffersOnlyWhatCanBeGranted_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("modules"); // the module boxes enabled
    QTest::addColumn<QStringList>("rights");  // the rights buttons enabled
    QTest::addColumn<QStringList>("held");    // choices of (2,9), which the login holds enabled
    QTest::addColumn<QStringList>("lacked");  // choices of (2,1), stored Disabled
    QTest::addColumn<bool>("lackedPassword"); // (2,1) takes a typed password

    const QStringList all{"Enabled", "Password", "Disabled"};
    // A plain user gets no item window at all.
    QTest::newRow("User") << 0 << QStringList() << QStringList() << QStringList() << QStringList()
                          << false;
    QTest::newRow("FDID Level") << 1 << QStringList{"2", "5"}
                                << QStringList{"rbUser", "rbFDIDLevel"} << all
                                << QStringList{"Disabled"} << false;
    QTest::newRow("System Administrator")
        << 2 << QStringList{"0", "1", "2", "3", "4", "5", "6", "7"}
        << QStringList{"rbUser", "rbFDIDLevel", "rbSystemAdministrator"} << all << all << true;
}

void GrantableRightsTest::windowOffersOnlyWhatCanBeGranted()
{
    QFETCH(int, level);
    QFETCH(QStringList, modules);
    QFETCH(QStringList, rights);
    QFETCH(QStringList, held);
    QFETCH(QStringList, lacked);
    QFETCH(bool, lackedPassword);
    QStringList boxes;
    QStringList levels;
    QStringList heldChoices;
    QStringList lackedChoices;
    bool passwordEditor = false;
    // A plain user sees his own account; the administrators look at RECRUIT's.
    fx->run(logins.at(level), loginPassword, QStringLiteral("A"), [&](QWidget* w) {
        if (level > 0)
            SecurityFixture::findAccount(w, recruit);
        for (int m = 0; m < 8; ++m)
            if (SecurityFixture::moduleBox(w, m)->isEnabled())
                boxes << QString::number(m);
        for (const char* name : rightsButtons)
            if (SecurityFixture::button(w, name)->isEnabled())
                levels << QString::fromLatin1(name);
        if (SecurityFixture::button(w, "sbtItems2")->isEnabled()) {
            ModalDriver::onNextModal([&](QWidget* items) {
                auto* grid =
                    qobject_cast<DBGrid*>(ModalDriver::child(items, QStringLiteral("dbgItems")));
                const auto choices = [&](int item) {
                    QStringList texts;
                    if (auto* box =
                            test::openCellEditor<QComboBox>(grid, itemRow(grid, *fx, 2, item), 1)) {
                        for (int i = 0; i < box->count(); ++i)
                            texts << box->itemText(i);
                        QTest::keyClick(box, Qt::Key_Escape);
                    }
                    return texts;
                };
                heldChoices = choices(9);
                lackedChoices = choices(1);
                passwordEditor =
                    test::openCellEditor<QLineEdit>(grid, itemRow(grid, *fx, 2, 1), 2) != nullptr;
                SecurityFixture::closeWith(items, "bbCancel");
            });
            ModalDriver::click(w, QStringLiteral("sbtItems2"));
        }
        SecurityFixture::closeWith(w, "bbCancel");
    });
    QCOMPARE(boxes, modules);
    QCOMPARE(levels, rights);
    QCOMPARE(heldChoices, held);
    QCOMPARE(lackedChoices, lacked);
    QCOMPARE(passwordEditor, lackedPassword);
    QCOMPARE(fx->messages(), QStringList());
}

FIRE_TEST_MAIN(GrantableRightsTest)
#include "tst_grantablerights.moc"
