// The two company pickers: the browser over every department's companies with its
// criteria, and the pop-up over one department's, with its department check and keys.
#include "core/organisation/TCompanyBrowser.h"
#include "core/organisation/TCompanySearch.h"
#include "core/organisation/TfmSearchCompany.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"
#include "tests/support/WindowTestFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

using namespace fire;
using test::ModalDriver;

namespace {

// Adds one station and, if needed, its department, so tests can add companies in any order without
// preparing departments.
void addCompany(test::TestDatabase& tdb, const QString& fdid, const QString& id,
                const QString& name)
{
    // The department is inserted only when it is not there yet. A second company of 11001 would
    // otherwise insert the same department twice.
    if (tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM FDID WHERE FDID = '%1'").arg(fdid))
            .toInt() == 0)
        tdb.exec(
            QStringLiteral("INSERT INTO FDID (FDID, NAME) VALUES ('%1', 'DEPT %1')").arg(fdid));
    // The text is put straight into the statement, so a quote in the name is doubled: O'NEIL HALL
    // becomes O''NEIL HALL and is stored with one quote. The id and department are inserted as
    // given and must not contain a quote.
    QString quoted = name;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    tdb.exec(QStringLiteral("INSERT INTO STATION (COMPANYID, FDID, NAME) VALUES ('%1', '%2', '%3')")
                 .arg(id, fdid, quoted));
}

// The rows go in out of order on purpose for the checks on sorting: L1 of 11002 is first, E2 comes
// before E1. E1 exists in both departments, so a company is only identified by its id together
// with its department.
void addCompanies(test::TestDatabase& tdb)
{
    addCompany(tdb, QStringLiteral("11002"), QStringLiteral("L1"), QStringLiteral("LADDER"));
    addCompany(tdb, QStringLiteral("11001"), QStringLiteral("E2"), QStringLiteral("O'NEIL HALL"));
    addCompany(tdb, QStringLiteral("11001"), QStringLiteral("E1"), QStringLiteral("ENGINE ONE"));
    addCompany(tdb, QStringLiteral("11002"), QStringLiteral("E1"), QStringLiteral("ENGINE ONE B"));
}

// Finds a window by its exact title among those now visible, so one that is hidden but still alive
// does not count. Gives null when there is none, which BrowserSteps uses to tell whether criteria
// were asked for.
QWidget* shownWindow(const QString& title)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == title)
            return window;
    return nullptr;
}

// Answers "Company Search" when the list asks for criteria as it opens, then reads and
// answers the list.
struct BrowserSteps {
    QString companyId, fdid, name;
    bool cancelCriteria = false;
    bool pick = true;
    // The results go out through pointers because the steps are copied, at least into the timer
    // below. The variables behind them belong to the test and must live until the list has been
    // answered.
    QStringList* listed;
    bool* askedCriteria;

    void operator()(QWidget*) const
    {
        // Decides by what is on the screen: with the criteria window up, that is answered first
        // and the list later; without it, the list is answered at once.
        if (QWidget* criteria = shownWindow(QStringLiteral("Company Search"))) {
            *askedCriteria = true;
            ModalDriver::type(criteria, QStringLiteral("edCompanyID"), companyId);
            ModalDriver::type(criteria, QStringLiteral("edFDID"), fdid);
            ModalDriver::type(criteria, QStringLiteral("edCompanyName"), name);
            // The list can only be answered after the criteria window has closed, so this is put
            // on the event loop before the click that closes it. It captures a copy of the steps,
            // since this object need not exist any more when the timer fires.
            QTimer::singleShot(0, [steps = *this] { steps.answerList(); });
            ModalDriver::click(criteria, cancelCriteria ? QStringLiteral("bbCancel")
                                                        : QStringLiteral("bbOK"));
            return;
        }
        answerList();
    }

    void answerList() const
    {
        QWidget* window = shownWindow(QStringLiteral("Select Company Dialog"));
        QVERIFY(window);
        auto* grid = qobject_cast<QAbstractItemView*>(
            ModalDriver::child(window, QStringLiteral("dbgCompany")));
        *listed = test::TestRows::ofModel(*grid->model());
        // Marks the second row, if there is one, so that a picker which returned its first row
        // regardless would be caught. With a single row the selection is left as the list made it.
        if (pick && grid->model()->rowCount() > 1)
            grid->selectionModel()->select(grid->model()->index(1, 0),
                                           QItemSelectionModel::ClearAndSelect |
                                               QItemSelectionModel::Rows);
        ModalDriver::click(window, pick ? QStringLiteral("sbOK") : QStringLiteral("sbCancel"));
        // OK on an empty list picks nothing and stays.
        if (window->isVisible())
            ModalDriver::click(window, QStringLiteral("sbCancel"));
    }
};

} // namespace

class CompanyPickersTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oneCompanyIsShownWithoutCriteria();
    void criteriaChooseTheList_data();
    void criteriaChooseTheList();
    void cancelLeavesThePropertiesUnchanged();
    void popupAsksForAnUnknownDepartment();
    void popupAnswersWithKeys_data();
    void popupAnswersWithKeys();
    void headerSectionsSizeTheBoxAndTheList();

private:
    test::WindowTestFixture fixture;
};

void CompanyPickersTest::init()
{
    fixture.start();
}

void CompanyPickersTest::cleanup()
{
    QVERIFY(!ModalDriver::pending());
    fixture.stop();
}

// With one company in the database there is nothing to narrow down: the list must open straight
// away, and OK without marking a row must answer that company in all three properties.
void CompanyPickersTest::oneCompanyIsShownWithoutCriteria()
{
    addCompany(*fixture.tdb, QStringLiteral("11001"), QStringLiteral("E1"),
               QStringLiteral("ENGINE ONE"));
    QStringList listed;
    bool asked = false;
    ModalDriver::onNextModal(BrowserSteps{{}, {}, {}, false, true, &listed, &asked});
    TCompanyBrowser browser;
    browser.DataBaseName = QStringLiteral("FIRE");
    QVERIFY(browser.Execute());
    QVERIFY(!asked);
    QCOMPARE(listed, QStringList{QStringLiteral("E1|11001|ENGINE ONE")});
    QCOMPARE(browser.Companyid, QStringLiteral("E1"));
    QCOMPARE(browser.FDID, QStringLiteral("11001"));
    QCOMPARE(browser.CompanyName, QStringLiteral("ENGINE ONE"));
}

void CompanyPickersTest::criteriaChooseTheList_data()
{
    QTest::addColumn<QString>("companyId");
    QTest::addColumn<QString>("fdid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("listed");

    // Each expected entry reads "id|department|name". The id E1 finds two companies, one in each
    // department.
    QTest::newRow("company id") << "E1"
                                << ""
                                << ""
                                << QStringList{"E1|11001|ENGINE ONE", "E1|11002|ENGINE ONE B"};
    QTest::newRow("department") << ""
                                << "11002"
                                << "" << QStringList{"E1|11002|ENGINE ONE B", "L1|11002|LADDER"};
    QTest::newRow("name with a quote") << ""
                                       << ""
                                       << "O'N" << QStringList{"E2|11001|O'NEIL HALL"};
    // In an SQL LIKE pattern a bare % would match all four companies. Taken as text it matches
    // none, as no name contains it.
    QTest::newRow("name is text, not a pattern") << ""
                                                 << ""
                                                 << "%" << QStringList{};
    QTest::newRow("name and department") << ""
                                         << "11002"
                                         << "ENGINE" << QStringList{"E1|11002|ENGINE ONE B"};
    // The department comes first in the order: E1 and E2 of 11001 stand before E1 of 11002,
    // although the ids alone would put both E1 together.
    QTest::newRow("all empty: every company by department, id and name")
        << ""
        << ""
        << ""
        << QStringList{"E1|11001|ENGINE ONE", "E2|11001|O'NEIL HALL", "E1|11002|ENGINE ONE B",
                       "L1|11002|LADDER"};
}

void CompanyPickersTest::criteriaChooseTheList()
{
    QFETCH(QString, companyId);
    QFETCH(QString, fdid);
    QFETCH(QString, name);
    QFETCH(QStringList, listed);
    addCompanies(*fixture.tdb);
    QStringList shown;
    bool asked = false;
    ModalDriver::onNextModal(BrowserSteps{companyId, fdid, name, false, true, &shown, &asked});
    TCompanyBrowser browser;
    browser.DataBaseName = QStringLiteral("FIRE");
    const bool picked = browser.Execute();
    QTRY_VERIFY(!ModalDriver::pending());
    QVERIFY(asked);
    QCOMPARE(shown, listed);
    // OK on an empty list picks nothing, so Execute must answer false there and true whenever a
    // company was listed.
    QCOMPARE(picked, !listed.isEmpty());
    // BrowserSteps marks a row only from two rows on. For the company id case the answer must be
    // E1 of 11002, named ENGINE ONE B; a lookup by id alone could give the one of 11001.
    if (listed.size() > 1) {
        // The marked second row is the one answered.
        const QStringList second = listed.at(1).split(QLatin1Char('|'));
        QCOMPARE(browser.Companyid, second.at(0));
        QCOMPARE(browser.FDID, second.at(1));
        QCOMPARE(browser.CompanyName, second.at(2));
    }
}

// Cancels the criteria and then the list as well. The properties start with values that match no
// company, so any write to them would show.
void CompanyPickersTest::cancelLeavesThePropertiesUnchanged()
{
    addCompanies(*fixture.tdb);
    QStringList shown;
    bool asked = false;
    ModalDriver::onNextModal(BrowserSteps{{}, {}, {}, true, false, &shown, &asked});
    TCompanyBrowser browser;
    browser.DataBaseName = QStringLiteral("FIRE");
    browser.Companyid = QStringLiteral("X9");
    browser.FDID = QStringLiteral("77777");
    browser.CompanyName = QStringLiteral("KEPT");
    QVERIFY(!browser.Execute());
    // Cancelled criteria keep the full list.
    QCOMPARE(shown.size(), 4);
    QCOMPARE(browser.Companyid, QStringLiteral("X9"));
    QCOMPARE(browser.FDID, QStringLiteral("77777"));
    QCOMPARE(browser.CompanyName, QStringLiteral("KEPT"));
}

void CompanyPickersTest::popupAsksForAnUnknownDepartment()
{
    // One department: the picker answers it without a window of its own.
    addCompany(*fixture.tdb, QStringLiteral("11001"), QStringLiteral("E2"),
               QStringLiteral("SECOND"));
    addCompany(*fixture.tdb, QStringLiteral("11001"), QStringLiteral("E1"),
               QStringLiteral("FIRST"));
    QStringList listed;
    QString boxAfterLeaving;
    ModalDriver::onNextModal([&](QWidget* popup) {
        auto* box = qobject_cast<QLineEdit*>(ModalDriver::child(popup, QStringLiteral("edFDID")));
        auto* list =
            qobject_cast<QListWidget*>(ModalDriver::child(popup, QStringLiteral("lbCompany")));
        // The box is given the focus first so that moving it to the list really leaves the box,
        // which is when the department is checked.
        box->setFocus();
        box->setText(QStringLiteral("99999"));
        list->setFocus();
        // Read after the focus has moved: 99999 is unknown and has been replaced by 11001, the
        // only department there is.
        boxAfterLeaving = box->text();
        for (int row = 0; row < list->count(); ++row)
            listed << list->item(row)->text();
        // Row 1 is SECOND, so Enter must answer E2. FIRST was inserted after it, which shows that
        // the list is sorted and not in order of entry.
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
    });
    TCompanySearch search;
    QVERIFY(search.Execute());
    QCOMPARE(boxAfterLeaving, QStringLiteral("11001"));
    QCOMPARE(listed, (QStringList{QStringLiteral("FIRST"), QStringLiteral("SECOND")}));
    QCOMPARE(search.FDID, QStringLiteral("11001"));
    QCOMPARE(search.CompanyID, QStringLiteral("E2"));
    QVERIFY(search.Found);
}

void CompanyPickersTest::popupAnswersWithKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("companyId");

    // In department 11002 the first entry is ENGINE ONE B, so Enter without moving answers E1. Esc
    // must leave the id given beforehand, KEPT.
    QTest::newRow("Enter in the list") << int(Qt::Key_Return) << true << "E1";
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false << "KEPT";
}

void CompanyPickersTest::popupAnswersWithKeys()
{
    QFETCH(int, key);
    QFETCH(bool, result);
    QFETCH(QString, companyId);
    addCompanies(*fixture.tdb);
    ModalDriver::onNextModal([key](QWidget* popup) {
        QTest::keyClick(ModalDriver::child(popup, QStringLiteral("lbCompany")), Qt::Key(key));
    });
    TCompanySearch search;
    // A department that exists is given in advance, so the pop-up opens on its companies without
    // asking, and the property must be the same after either key.
    search.FDID = QStringLiteral("11002");
    search.CompanyID = QStringLiteral("KEPT");
    QCOMPARE(search.Execute(), result);
    QCOMPARE(search.CompanyID, companyId);
    QCOMPARE(search.Found, result);
    QCOMPARE(search.FDID, QStringLiteral("11002"));
}

// The box lies under the first header section and the list under the second. Widths of 90 and 150
// therefore put the box at 0 and the list at 90, and this must follow at once, without the window
// being shown.
void CompanyPickersTest::headerSectionsSizeTheBoxAndTheList()
{
    TfmSearchCompany popup;
    popup.Header()->resizeSection(0, 90);
    popup.Header()->resizeSection(1, 150);
    const QWidget* box = ModalDriver::child(&popup, QStringLiteral("edFDID"));
    const QWidget* list = ModalDriver::child(&popup, QStringLiteral("lbCompany"));
    QCOMPARE(box->x(), 0);
    QCOMPARE(box->width(), 90);
    QCOMPARE(list->x(), 90);
    QCOMPARE(list->width(), 150);
}

// The class is declared in this source file, so its moc code is included below, after the
// declaration it needs.
FIRE_TEST_MAIN(CompanyPickersTest)
#include "tst_companypickers.moc"
