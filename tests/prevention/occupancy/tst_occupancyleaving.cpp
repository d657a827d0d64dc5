// Escape from "Edit Inspections and Violations": a new occupancy whose record was stored on the
// way to an inspection (cancelled or OK'd) used to close unasked and take the record and its
// inspections with it; the same window on a stored occupancy used to ask with nothing typed
// (the groups it fills in by itself while opening counted as changes).
#include "platform/ui/DiscardGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UnsavedChanges.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TfmEditOccupancy.h"
#include "prevention/occupancy/TfmSelectOccupancyDlg.h"
#include "tests/prevention/occupancy/OccupancyFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace fire;
using test::ModalDriver;

namespace {

constexpr int userId = test::OccupancyFixture::userId;

// Types into a bound box as a user does and leaves it.
void typeInto(QWidget* window, const char* name, const QString& text)
{
    auto* box = window->findChild<QLineEdit*>(QLatin1String(name));
    QVERIFY2(box, name);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    emit box->editingFinished();
}

// The inspection page's "+", the inspection record answered with `button` (bbOK, bbCancel).
void addInspection(QWidget* window, const QString& button)
{
    auto* pages = window->findChild<QTabWidget*>(QStringLiteral("pcOccupancy"));
    pages->setCurrentWidget(window->findChild<QWidget*>(QStringLiteral("tsInspections")));
    ModalDriver::onNextModal([button](QWidget* record) { ModalDriver::click(record, button); });
    window->findChild<QToolButton*>(QStringLiteral("sbInsert"))->click();
}

void pressEscape(QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, Qt::Key_Escape);
}

} // namespace

class OccupancyLeavingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { DiscardGuard::install(); }
    void init();
    void cleanup();

    void escapeAsksOverWhatWouldBeLost_data();
    void escapeAsksOverWhatWouldBeLost();

private:
    std::unique_ptr<test::OccupancyFixture> fixture;
    std::unique_ptr<ScriptedAnswerer> answers;
    std::unique_ptr<ScopedAnswerer> scoped;
};

void OccupancyLeavingTest::init()
{
    fixture = std::make_unique<test::OccupancyFixture>();
    fixture->addLocation(1, 12, QStringLiteral("MAIN"));
    fixture->addOccupancy(1, 1, QStringLiteral("ACME HARDWARE"));
    answers = std::make_unique<ScriptedAnswerer>();
    scoped = std::make_unique<ScopedAnswerer>(*answers);
    test::TestAccess::grant(userId, 4, 1, 1);
    test::TestAccess::grant(userId, 4, 9, 1);
}

void OccupancyLeavingTest::cleanup()
{
    QTRY_VERIFY(!ModalDriver::pending());
    scoped.reset();
    answers.reset();
    fixture.reset();
}

void OccupancyLeavingTest::escapeAsksOverWhatWouldBeLost_data()
{
    QTest::addColumn<bool>("newOccupancy");
    QTest::addColumn<QString>("name");       // typed as the business name; empty: nothing typed
    QTest::addColumn<QString>("inspection"); // the inspection record's button; empty: none
    QTest::addColumn<bool>("asks");

    QTest::newRow("stored, nothing done") << false << ""
                                          << "" << false;
    QTest::newRow("stored, a name typed") << false << "ACME TOOLS"
                                          << "" << true;
    QTest::newRow("new, nothing done") << true << ""
                                       << "" << false;
    QTest::newRow("new, a name typed") << true << "NEW HARDWARE"
                                       << "" << true;
    QTest::newRow("new, stored on the way to an inspection") << true << "NEW HARDWARE"
                                                             << "bbCancel" << true;
    QTest::newRow("new, an inspection OK'd") << true << "NEW HARDWARE"
                                             << "bbOK" << true;
    // The record's OK saved the inspection of a stored occupancy: nothing is left to lose.
    QTest::newRow("stored, an inspection OK'd") << false << ""
                                                << "bbOK" << false;
}

void OccupancyLeavingTest::escapeAsksOverWhatWouldBeLost()
{
    QFETCH(bool, newOccupancy);
    QFETCH(QString, name);
    QFETCH(QString, inspection);
    QFETCH(bool, asks);
    const int occupanciesBefore = fixture->count(QStringLiteral("SELECT COUNT(*) FROM OCCUPANCY"));
    TfmSelectOccupancyDlg selection;
    selection.SetBrowseType(QStringLiteral("I"));
    selection.SetCriteria({}, 0);
    QString caption;
    QStringList firstAsked, thenAsked;
    bool keptOpen = false;
    ModalDriver::onNextModal([&](QWidget* window) {
        caption = window->windowTitle();
        if (!name.isEmpty()) {
            typeInto(window, "dbeBusinessName", name);
            typeInto(window, "dbeZip", QStringLiteral("27601"));
        }
        if (!inspection.isEmpty())
            addInspection(window, inspection);
        answers->clear();
        // A new search follows the new occupancy's window, however it closes.
        if (newOccupancy)
            ModalDriver::onNextModal(
                [](QWidget* search) { ModalDriver::click(search, QStringLiteral("bbCancel")); });
        // No keeps the window with what it holds; Yes lets it go.
        answers->queue(QMessageBox::No);
        pressEscape(window);
        for (const MessageRequest& shown : answers->shown())
            firstAsked << shown.text;
        keptOpen = window->isVisible();
        if (!keptOpen)
            return;
        answers->clear();
        answers->queue(QMessageBox::Yes);
        pressEscape(window);
        for (const MessageRequest& shown : answers->shown())
            thenAsked << shown.text;
    });
    if (newOccupancy) {
        selection.InsertBtnClick();
    } else {
        selection.DBGrid1()->selectRow(0);
        selection.SelectBtnClick();
    }
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(caption, QStringLiteral("Edit Inspections and Violations"));
    const QStringList question{UnsavedChanges::discardQuestion()};
    QCOMPARE(firstAsked, asks ? question : QStringList{});
    QCOMPARE(keptOpen, asks);
    QCOMPARE(thenAsked, asks ? question : QStringList{});
    // Given up, a new occupancy leaves nothing behind.
    QCOMPARE(fixture->count(QStringLiteral("SELECT COUNT(*) FROM OCCUPANCY")), occupanciesBefore);
}

FIRE_TEST_MAIN(OccupancyLeavingTest)
#include "tst_occupancyleaving.moc"
