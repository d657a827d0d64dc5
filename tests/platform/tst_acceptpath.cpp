// The one accept path and the ways out of a data window. An OK used to close over a text
// refused when its box was left (the fee of an inspection dropped without a word); leaving
// a part of a window was learnt from the application's focus changes, which also reached a
// window being destroyed, and a window coming up over a box counted as the box being left;
// Escape dropped a typed record unasked; a new grid row nobody typed into was stored; a cell
// editor of its own took any text.
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatasetModel.h"
#include "platform/ui/AcceptButtons.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FieldCellDelegate.h"
#include "platform/ui/LeaveHook.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PendingEditsGuard.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"

#include <memory>
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace fire;

namespace {

// An inspection with its fee, which cannot be negative, and its inspector's name.
struct Inspection {
    ClientDataSet rows;
    DataSource source{&rows};

    Inspection()
    {
        rows.addField(QStringLiteral("FEE"), FieldType::Numeric, 18).scale = 2;
        rows.addField(QStringLiteral("INSPECTOR"), FieldType::VarChar, 5);
        rows.createDataSet();
        // The floor the fee's column declares, as a dataset over the table takes it.
        rows.fieldByName(QStringLiteral("FEE")).range = ColumnRange{};
        test::TestRows::add(rows, {QStringLiteral("FEE"), QStringLiteral("INSPECTOR")},
                            {QVariant(), QStringLiteral("Ann")});
        rows.commitUpdates();
        rows.first();
    }
    QVariant value(const char* name) const
    {
        return rows.fieldByName(QString::fromLatin1(name)).value();
    }
};

// A dialog as the data windows make it: bound boxes with their labels, an OK that accepts
// at once (as the inspection record's did) and a Cancel.
struct InspectionDialog {
    QDialog window;
    QLineEdit* dbeFee = new QLineEdit;
    QLineEdit* dbeInspector = new QLineEdit;
    QLineEdit* other = new QLineEdit;
    QPushButton* bbOK = new QPushButton(QStringLiteral("OK"));
    QPushButton* bbCancel = new QPushButton(QStringLiteral("Cancel"));
    int okRan = 0;

    explicit InspectionDialog(Inspection& inspection)
    {
        auto* form = new QFormLayout(&window);
        form->addRow(QStringLiteral("Fee"), dbeFee);
        form->addRow(QStringLiteral("Inspector"), dbeInspector);
        form->addRow(QStringLiteral("Other"), other);
        form->addRow(bbOK, bbCancel);
        bbOK->setObjectName(QStringLiteral("bbOK"));
        bbCancel->setObjectName(QStringLiteral("bbCancel"));
        Binder::bind(dbeFee, &inspection.source, QStringLiteral("FEE"));
        Binder::bind(dbeInspector, &inspection.source, QStringLiteral("INSPECTOR"));
        QObject::connect(bbOK, &QPushButton::clicked, &window, [this]() {
            ++okRan;
            window.accept();
        });
        QObject::connect(bbCancel, &QPushButton::clicked, &window, &QDialog::reject);
        // Its Cancel drops the edits unasked, as the Part of such a window says.
        new PendingEditsGuard(&window);
    }
};

void typeOver(QLineEdit* edit, const QString& keys)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, keys);
}

QStringList texts(const ScriptedAnswerer& answers)
{
    QStringList shown;
    for (const MessageRequest& request : answers.shown())
        shown << request.text;
    return shown;
}

// Two codes in a grid with a description each.
struct CodeList {
    ClientDataSet rows;
    DataSource source{&rows};

    CodeList()
    {
        rows.addField(QStringLiteral("CODE"), FieldType::VarChar, 3);
        rows.addField(QStringLiteral("DESCRIPTION"), FieldType::VarChar, 20);
        rows.addField(QStringLiteral("COUNT"), FieldType::Integer);
        rows.createDataSet();
        test::TestRows::add(
            rows, {QStringLiteral("CODE"), QStringLiteral("DESCRIPTION"), QStringLiteral("COUNT")},
            {QStringLiteral("A"), QStringLiteral("Alpha"), 1});
        test::TestRows::add(
            rows, {QStringLiteral("CODE"), QStringLiteral("DESCRIPTION"), QStringLiteral("COUNT")},
            {QStringLiteral("B"), QStringLiteral("Beta"), 2});
        rows.commitUpdates();
        rows.first();
    }
};

} // namespace

class AcceptPathTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void okTakesEveryTypedTextFirst_data();
    void okTakesEveryTypedTextFirst();
    void leavingIsAMoveInsideTheWindow_data();
    void leavingIsAMoveInsideTheWindow();
    void aWindowGoingAwayHearsNothing();
    void escapeAsksBeforeUnsavedChangesAreLost_data();
    void escapeAsksBeforeUnsavedChangesAreLost();
    void aNewRowNobodyTypedIntoIsNeverStored();
    void aCellEditorTakesItsColumnsRules();
    void anAcceptPressedByCodeTakesWhatIsTyped_data();
    void anAcceptPressedByCodeTakesWhatIsTyped();

private:
    std::unique_ptr<Inspection> inspection;
    std::unique_ptr<InspectionDialog> dialog;
    ScriptedAnswerer answers;
};

void AcceptPathTest::init()
{
    inspection = std::make_unique<Inspection>();
    dialog = std::make_unique<InspectionDialog>(*inspection);
    dialog->window.show();
    dialog->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog->window));
    answers.clear();
    Messages::setAnswerer(&answers);
}

void AcceptPathTest::cleanup()
{
    Messages::setAnswerer(nullptr);
    dialog.reset();
    inspection.reset();
}

void AcceptPathTest::okTakesEveryTypedTextFirst_data()
{
    QTest::addColumn<QString>("fee");
    QTest::addColumn<bool>("tabFirst");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QVariant>("stored");
    const QString negative = QStringLiteral("Fee cannot be negative.");
    QTest::newRow("refused at Tab, then OK")
        << "-50" << true << QStringList{negative, negative} << QVariant();
    QTest::newRow("OK straight from the box")
        << "-50" << false << QStringList{negative} << QVariant();
    // A lone decimal point: a key the box takes, which makes no number.
    QTest::newRow("a point alone") << "." << true
                                   << QStringList(2, QStringLiteral("'.' is not a valid value for "
                                                                    "field 'Fee'"))
                                   << QVariant();
    // Letters are typed as any key is, and refused whole, as any text the column cannot hold.
    QTest::newRow("a word") << "fifty" << true
                            << QStringList(2, QStringLiteral("'fifty' is not a valid value for "
                                                             "field 'Fee'"))
                            << QVariant();
    QTest::newRow("a good fee is stored before the OK runs")
        << "50" << false << QStringList{} << QVariant(50.0);
}

void AcceptPathTest::okTakesEveryTypedTextFirst()
{
    QFETCH(QString, fee);
    QFETCH(bool, tabFirst);
    QFETCH(QStringList, messages);
    QFETCH(QVariant, stored);
    typeOver(dialog->dbeFee, fee);
    if (tabFirst)
        dialog->other->setFocus(Qt::TabFocusReason);
    dialog->bbOK->click();
    QCOMPARE(texts(answers), messages);
    if (messages.isEmpty()) {
        QCOMPARE(dialog->okRan, 1);
        QCOMPARE(inspection->rows.fieldByName(QStringLiteral("FEE")).asFloat(), stored.toDouble());
        return;
    }
    // The window stays open on the refused box, its text as typed and selected.
    QCOMPARE(dialog->okRan, 0);
    QVERIFY(dialog->window.isVisible());
    QCOMPARE(dialog->dbeFee->text(), fee);
    QCOMPARE(QApplication::focusWidget(), dialog->dbeFee);
    QCOMPARE(dialog->dbeFee->selectedText(), fee);
    QVERIFY(inspection->value("FEE").isNull());
    // The OK's next press, once the box is corrected, runs.
    typeOver(dialog->dbeFee, QStringLiteral("50"));
    dialog->bbOK->click();
    QCOMPARE(dialog->okRan, 1);
}

void AcceptPathTest::leavingIsAMoveInsideTheWindow_data()
{
    QTest::addColumn<bool>("bound");
    QTest::newRow("a bound box (its link)") << true;
    QTest::newRow("a plain box (its hook)") << false;
}

void AcceptPathTest::leavingIsAMoveInsideTheWindow()
{
    QFETCH(bool, bound);
    QLineEdit* box = bound ? dialog->dbeInspector : dialog->other;
    int left = 0;
    int entered = 0;
    if (bound) {
        connect(FieldLink::of(box), &FieldLink::left, this, [&]() { ++left; });
    } else {
        connect(LeaveHook::of(box), &LeaveHook::left, this, [&]() { ++left; });
        connect(LeaveHook::of(box), &LeaveHook::entered, this, [&]() { ++entered; });
    }
    box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), box);
    entered = 0;

    // A window coming up over the box is not the box being left, nor its going the entering.
    QDialog over;
    over.setWindowTitle(QStringLiteral("Over"));
    auto* answer = new QLineEdit(&over);
    over.show();
    over.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&over));
    answer->setFocus();
    QCOMPARE(left, 0);
    over.hide();
    dialog->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog->window));
    QTRY_COMPARE(QApplication::focusWidget(), box);
    QCOMPARE(left, 0);
    QCOMPARE(entered, 0);

    // Another control of the window is.
    (bound ? dialog->other : dialog->dbeInspector)->setFocus();
    QCOMPARE(left, 1);
}

void AcceptPathTest::aWindowGoingAwayHearsNothing()
{
    // A window reacting to its panel being left, destroyed with the focus inside the panel.
    struct PanelWindow : QWidget {
        QLineEdit* inside = new QLineEdit(this);
        QLineEdit* outside = new QLineEdit(this);
        QStringList* heard;
        explicit PanelWindow(QStringList* log) : heard(log)
        {
            auto* layout = new QVBoxLayout(this);
            layout->addWidget(inside);
            layout->addWidget(outside);
            connect(LeaveHook::of(inside), &LeaveHook::left, this,
                    [this]() { *heard << objectName(); });
        }
    };
    QStringList heard;
    auto window = std::make_unique<PanelWindow>(&heard);
    window->setObjectName(QStringLiteral("panel window"));
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->inside->setFocus();
    window->hide();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->inside->setFocus();
    window.reset();
    QVERIFY(heard.isEmpty());
}

void AcceptPathTest::escapeAsksBeforeUnsavedChangesAreLost_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leaveBox");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");
    QTest::newRow("nothing typed: closes unasked")
        << QString() << false << int(QMessageBox::Yes) << false << true;
    QTest::newRow("a text in the box, kept")
        << "Bob" << false << int(QMessageBox::No) << true << false;
    QTest::newRow("a text in the field, kept")
        << "Bob" << true << int(QMessageBox::No) << true << false;
    QTest::newRow("a text given up") << "Bob" << true << int(QMessageBox::Yes) << true << true;
}

void AcceptPathTest::escapeAsksBeforeUnsavedChangesAreLost()
{
    QFETCH(QString, typed);
    QFETCH(bool, leaveBox);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    if (!typed.isEmpty())
        typeOver(dialog->dbeInspector, typed);
    if (leaveBox)
        dialog->other->setFocus();
    else
        dialog->dbeInspector->setFocus();
    answers.queue(QMessageBox::StandardButton(answer));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(texts(answers),
             asked ? QStringList{UnsavedChanges::discardQuestion()} : QStringList{});
    QCOMPARE(dialog->window.isVisible(), !closed);
    if (!closed)
        QCOMPARE(dialog->dbeInspector->text(), typed);

    // The close box asks the same.
    if (!closed) {
        answers.clear();
        answers.queue(QMessageBox::No);
        QVERIFY(!dialog->window.close());
        QCOMPARE(texts(answers), QStringList{UnsavedChanges::discardQuestion()});
    }
}

void AcceptPathTest::aNewRowNobodyTypedIntoIsNeverStored()
{
    CodeList codes;
    QDialog window;
    auto* grid = new DBGrid(&window);
    auto* bbOK = new QPushButton(QStringLiteral("OK"), &window);
    bbOK->setObjectName(QStringLiteral("bbOK"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(grid);
    layout->addWidget(bbOK);
    // A bound box makes the window one with a data link, as every data window is.
    auto* box = new QLineEdit(&window);
    layout->addWidget(box);
    Binder::bind(box, &codes.source, QStringLiteral("DESCRIPTION"));
    grid->setDataSource(&codes.source);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Moving off a new row nobody typed into gives it up.
    codes.rows.append();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QCOMPARE(codes.rows.recordCount(), 2);
    QVERIFY(!codes.rows.updatesPending());
    QCOMPARE(codes.rows.recNo(), 0);

    // So does the OK.
    codes.rows.append();
    bbOK->click();
    QCOMPARE(codes.rows.recordCount(), 2);
    QVERIFY(!codes.rows.updatesPending());

    // A row typed into stays.
    codes.rows.append();
    codes.rows.fieldByName(QStringLiteral("CODE")).setValue(QStringLiteral("C"));
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QCOMPARE(codes.rows.recordCount(), 3);
    QVERIFY(codes.rows.updatesPending());
}

void AcceptPathTest::aCellEditorTakesItsColumnsRules()
{
    CodeList codes;
    QTableView view;
    DatasetModel model(&codes.rows);
    view.setModel(&model);
    QLineEdit box;
    FieldCellDelegate::fitToCell(&box, model.index(0, 0));
    QCOMPARE(box.maxLength(), 3);
    QLineEdit count;
    FieldCellDelegate::fitToCell(&count, model.index(0, 2));
    // Every key reaches a number cell's box: what the column cannot hold is refused whole when
    // the cell is left, never a key dropped and the rest kept.
    QTest::keyClicks(&count, QStringLiteral("4x2"));
    QCOMPARE(count.text(), QStringLiteral("4x2"));
}

// Every accept button pressed by click(), the focus staying where the user typed: no focus
// change takes the text of an open cell editor or refuses a box, the button's own press
// does. An open cell's text reaches its row before the button's action runs; a refused box
// stops the action and keeps the focus.
void AcceptPathTest::anAcceptPressedByCodeTakesWhatIsTyped_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("inACell"); // else a refused fee in its box
    for (const char* button : {"bbOK", "bbApply", "btnSave", "sbPost"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, an open cell").arg(QLatin1String(button))))
            << QString::fromLatin1(button) << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, a refused box").arg(QLatin1String(button))))
            << QString::fromLatin1(button) << false;
    }
}

void AcceptPathTest::anAcceptPressedByCodeTakesWhatIsTyped()
{
    QFETCH(QString, button);
    QFETCH(bool, inACell);
    dialog.reset();
    CodeList codes;
    QDialog window;
    auto* form = new QFormLayout(&window);
    auto* accept = new QPushButton(button, &window);
    accept->setObjectName(button);
    auto* grid = new DBGrid(&window);
    auto* fee = new QLineEdit(&window);
    form->addRow(grid);
    form->addRow(QStringLiteral("Fee"), fee);
    form->addRow(accept);
    Binder::bind(fee, &inspection->source, QStringLiteral("FEE"));
    grid->setDataSource(&codes.source);
    QStringList ran; // the description of the first code, as the action found it
    QObject::connect(accept, &QPushButton::clicked, &window, [&] {
        ran << codes.rows.fieldByName(QStringLiteral("DESCRIPTION")).asString();
    });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (inACell) {
        const QModelIndex cell = grid->model()->index(0, 1);
        grid->setFocus();
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QVERIFY(editor != fee);
        typeOver(editor, QStringLiteral("Gamma"));
    } else {
        typeOver(fee, QStringLiteral("-5"));
    }
    QWidget* typedIn = QApplication::focusWidget();
    accept->click();
    if (inACell) {
        QCOMPARE(ran, QStringList{QStringLiteral("Gamma")});
        QCOMPARE(texts(answers), QStringList());
        return;
    }
    QCOMPARE(ran, QStringList());
    QCOMPARE(texts(answers), QStringList{QStringLiteral("Fee cannot be negative.")});
    QCOMPARE(QApplication::focusWidget(), typedIn);
    QCOMPARE(fee->text(), QStringLiteral("-5"));
    QVERIFY(inspection->value("FEE").isNull());
}

FIRE_TEST_MAIN(AcceptPathTest)
#include "tst_acceptpath.moc"
