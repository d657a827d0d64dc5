// The error windows: the list of an audit's texts beside the incident window, the full text
// with its rule and fields on a double click, and the way back to the hidden module forms.
#include "incidents/audit/TfmAuditIncident.h"
#include "incidents/audit/TfmDisplayError.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace fire;
using test::ModalDriver;

namespace {

// Drives the audit's error list and its full-text dialog through simulated clicks and compares
// what they show. The two sample errors serve the list, the refill and the full-text checks, the
// second carrying two fields so that their joining shows. Controls are found by object name
// through ModalDriver, which also answers the modal dialog from a handler set before the double
// click. Where Present is used, the test holds the window in a QPointer that Present fills, reuses
// while the window lives and fills anew after its deletion.
const QList<AuditError> errors{
    {QStringLiteral("B3"),
     {QStringLiteral("ACTION_TAKEN.ACTIONTAKEN")},
     QStringLiteral("Critical : At least one 'Actions Taken' is required.")},
    {QStringLiteral("B14"),
     {QStringLiteral("INCIDENTADDRESS.LOCATIONTYPE"),
      QStringLiteral("INCIDENTADDRESS.CROSSSTREET")},
     QStringLiteral("Critical : 'Intersection' location type requires a valid 'Cross Street' "
                    "designation.")},
};

// The object name is the only link to the list, so renaming lbErrors in the window breaks each
// helper here.
QListWidget* listOf(QWidget* window)
{
    return qobject_cast<QListWidget*>(ModalDriver::child(window, QStringLiteral("lbErrors")));
}

// Reads the rows from top to bottom, so a comparison with the result checks their number and order
// as well as the texts.
QStringList linesOf(QWidget* window)
{
    QStringList lines;
    QListWidget* list = listOf(window);
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// The row must exist and the window must be shown, since the click point comes from the place of
// the item on screen.
void doubleClickLine(QWidget* window, int row)
{
    QListWidget* list = listOf(window);
    list->setCurrentRow(row);
    // visualItemRect answers in viewport coordinates, so the mouse events go to the viewport and
    // not to the list itself.
    const QPoint point = list->visualItemRect(list->item(row)).center();
    // A double click is a click followed by the second press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
}

} // namespace

class AuditWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void listsTheErrorsBesideItsOwner();
    void staysInFrontOfTheIncidentWindow();
    void doubleClickShowsFullTextRuleAndField();
    void doubleClickOnEmptyListDoesNothing();
    void presentCreatesOnceThenRestoresAndRefills();
    void showHiddenFormsCallsBack();
};

void AuditWindowsTest::listsTheErrorsBesideItsOwner()
{
    QWidget owner;
    owner.show();
    QPointer<TfmAuditIncident> window;
    TfmAuditIncident::Present(window, &owner, errors);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Error Report for NFIRS 5.0"));
    QVERIFY(window->isVisible());
    // A modal report would block the incident window, where the errors have to be corrected.
    QVERIFY(!window->isModal());
    QCOMPARE(window->parentWidget(), &owner);
    // The list holds the bare texts; rule and fields appear only in the full-text dialog.
    QCOMPARE(linesOf(window), (QStringList{errors.at(0).text, errors.at(1).text}));
    auto* label =
        qobject_cast<QLabel*>(ModalDriver::child(window, QStringLiteral("laDoubleClick")));
    QCOMPARE(label->text(), QStringLiteral("Double Click Error Message to see the full Text"));
    QCOMPARE(
        qobject_cast<QPushButton*>(ModalDriver::child(window, QStringLiteral("bbViewHiddenForms")))
            ->text(),
        QStringLiteral("Show Hidden Forms"));
    ModalDriver::click(window, QStringLiteral("bbok"));
    QVERIFY(!window->isVisible());
}

void AuditWindowsTest::staysInFrontOfTheIncidentWindow()
{
    // Presented from a control of the incident window, as after a question asked there.
    QWidget owner;
    // Present gets this child control, yet the parent expected below is the owner: a control
    // passed in has to be resolved to its top-level window.
    auto* box = new QLineEdit(&owner);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QPointer<TfmAuditIncident> window;
    TfmAuditIncident::Present(window, box, errors);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->parentWidget(), &owner);
    QVERIFY(window->isWindow());
    QCOMPARE(window->windowType(), Qt::Dialog);
    // The transient parent is what the window system uses to keep a dialog above its owner. Both
    // windows are exposed first, because windowHandle() is null until the native window exists.
    QCOMPARE(window->windowHandle()->transientParent(), owner.windowHandle());
    // Shown again for the next audit: still the incident window's dialog.
    window->hide();
    TfmAuditIncident::Present(window, &owner, errors);
    QCOMPARE(window->windowHandle()->transientParent(), owner.windowHandle());
    delete window;
}

void AuditWindowsTest::doubleClickShowsFullTextRuleAndField()
{
    TfmAuditIncident window;
    window.ShowErrors(errors);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString caption;
    QString shown;
    bool readOnly = false;
    // Set before the double click, because the handler has to close the dialog itself through
    // btOK. It copies the values out while the dialog is open, for the comparisons that follow.
    ModalDriver::onNextModal([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        auto* memo =
            qobject_cast<QPlainTextEdit*>(ModalDriver::child(dialog, QStringLiteral("meError")));
        shown = memo->toPlainText();
        readOnly = memo->isReadOnly();
        ModalDriver::click(dialog, QStringLiteral("btOK"));
    });
    doubleClickLine(&window, 1);
    // Runs the event loop until the handler has been used, so the comparisons don't read the
    // initial empty strings.
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(caption, QStringLiteral("Display Full Error Message Dialog"));
    QVERIFY(readOnly);
    // Expected layout: the text, an empty line, the rule, then the fields joined by a comma and a
    // blank. Row 1 of the list is the B14 error.
    QCOMPARE(shown, errors.at(1).text +
                        QStringLiteral("\n\nRule: B14\nField: INCIDENTADDRESS.LOCATIONTYPE, "
                                       "INCIDENTADDRESS.CROSSSTREET"));
}

void AuditWindowsTest::doubleClickOnEmptyListDoesNothing()
{
    TfmAuditIncident window;
    window.ShowErrors({});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // With no item to aim at, a fixed point inside the viewport is used instead of
    // doubleClickLine.
    QTest::mouseDClick(listOf(&window)->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    // A dialog that fails to appear gives no signal to wait for, so a short time is allowed for
    // one to open.
    QTest::qWait(50);
    QVERIFY(!QApplication::activeModalWidget());
}

void AuditWindowsTest::presentCreatesOnceThenRestoresAndRefills()
{
    QWidget owner;
    owner.show();
    QPointer<TfmAuditIncident> window;
    TfmAuditIncident* first = TfmAuditIncident::Present(window, &owner, errors);
    window->showMinimized();
    // One error after two: a refill that only appended, or left old rows standing, would show in
    // the list.
    TfmAuditIncident* again = TfmAuditIncident::Present(window, &owner, {errors.at(1)});
    QCOMPARE(again, first);
    QVERIFY(!window->isMinimized());
    QCOMPARE(linesOf(window), QStringList{errors.at(1).text});
    // Deleting the window clears the QPointer, and the next Present has to create a window instead
    // of using the dead one.
    delete window;
    QVERIFY(!window);
    QVERIFY(TfmAuditIncident::Present(window, &owner, errors));
}

void AuditWindowsTest::showHiddenFormsCallsBack()
{
    TfmAuditIncident window;
    // Without a callback the click must pass quietly. The count starts afterwards, so one later
    // click gives exactly 1.
    ModalDriver::click(&window, QStringLiteral("bbViewHiddenForms")); // no callback yet
    int calls = 0;
    window.onViewHiddenForms = [&calls]() { ++calls; };
    ModalDriver::click(&window, QStringLiteral("bbViewHiddenForms"));
    QCOMPARE(calls, 1);
}

FIRE_TEST_MAIN(AuditWindowsTest)
#include "tst_auditwindows.moc"
