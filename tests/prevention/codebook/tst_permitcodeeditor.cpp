// "Edit Permit Codes" as a user works it: a new type stored as a heading of the code book,
// Cancel, Escape, Apply and OK, refused codes, the chooser positioning the editor, deleting a
// type with its items in one transaction (the items used to be deleted at once, before the
// type's own save), a failed save that keeps every change pending, a deletion written only
// over the type and items as they were asked about (two workstations), text chapter codes
// such as "1A" read without a conversion error, and the main window's command.
#include "core/app/CommandTable.h"
#include "platform/data/Database.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Messages.h"
#include "prevention/permitcodes/TfmEditPermitCodes.h"
#include "prevention/permitcodes/TPermitCodeEditor.h"
#include "shell/MainCommands.h"
#include "tests/support/ChangeWhileAsked.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <functional>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextEdit>

using namespace fire;
using test::ModalDriver;

namespace {

constexpr int userId = 7;

QLineEdit* lineEdit(QWidget* window, const char* name)
{
    return qobject_cast<QLineEdit*>(ModalDriver::child(window, QLatin1String(name)));
}

void click(QWidget* window, const char* name)
{
    ModalDriver::click(window, QLatin1String(name));
}

// Types into a box and leaves it, as a user does.
void typeInto(QWidget* window, const char* name, const QString& text)
{
    ModalDriver::type(window, QLatin1String(name), text);
    if (QLineEdit* edit = lineEdit(window, name))
        emit edit->editingFinished();
}

// Works the chooser that "..." opens.
void choose(QWidget* editor, const std::function<void(QWidget*)>& act)
{
    ModalDriver::onNextModal([act](QWidget* chooser) { act(chooser); });
    click(editor, "sbSelectCodes");
}

QListWidget* chooserList(QWidget* chooser)
{
    return qobject_cast<QListWidget*>(ModalDriver::child(chooser, QStringLiteral("lbCodes")));
}

} // namespace

class PermitCodeEditorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newTypeIsAHeading();
    void closing_data();
    void closing();
    void refusedCodes_data();
    void refusedCodes();
    void storedCodeIsFixed();
    void chooser_data();
    void chooser();
    void deleteTypeTakesItsItems_data();
    void deleteTypeTakesItsItems();
    void failedSaveKeepsEverythingPending_data();
    void failedSaveKeepsEverythingPending();
    void deletionOverAnotherWorkstationsSave_data();
    void deletionOverAnotherWorkstationsSave();
    void textChapterCodes();
    void launcher();

private:
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<ScriptedAnswerer> answerer;
    std::unique_ptr<ScopedAnswerer> scoped;

    QStringList rows(const QString& sql) { return test::rowsAsText(tdb->db(), sql); }
    // The permit rows as stored, "CLASS|CODE|FEE", in code order.
    QStringList permitRows()
    {
        return rows(QStringLiteral("SELECT CLASS, CODE, FEE FROM INSPECTIONCODES WHERE "
                                   "CATEGORY = 'PERMIT' ORDER BY CODE"));
    }
    void addCode(const char* category, const char* heading, const char* code, const char* codeSet,
                 const char* fee = "NULL")
    {
        tdb->exec(QStringLiteral("INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE, "
                                 "CODESOURCEID, DESCRIPT, FEE) VALUES ('%1', '%2', '%3', '%4', "
                                 "'TEXT OF %3', %5)")
                      .arg(QLatin1String(category), QLatin1String(heading), QLatin1String(code),
                           QLatin1String(codeSet), QLatin1String(fee)));
    }
    // The editor, shown, on its first type.
    std::unique_ptr<TfmEditPermitCodes> openEditor()
    {
        auto editor = std::make_unique<TfmEditPermitCodes>(fireDatabase);
        editor->show();
        QCoreApplication::processEvents();
        return editor;
    }
};

void PermitCodeEditorTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    answerer = std::make_unique<ScriptedAnswerer>();
    scoped = std::make_unique<ScopedAnswerer>(*answerer);
    // Two permit types, one with items, and a violation chapter beside them.
    addCode("PERMIT", "0", "FIREWORKS", "", "25");
    addCode("PERMIT", "FIREWORKS", "FW-1", "");
    addCode("PERMIT", "FIREWORKS", "FW-2", "");
    addCode("PERMIT", "0", "TENT", "", "40");
    addCode("PERMIT", "TENT", "T-1", "");
    tdb->exec(QStringLiteral(
        "INSERT INTO INSPECTIONCODESET (CODE, DESCRIPTION) VALUES ('IFC', 'FIRE CODE')"));
    addCode("VIOLATION", "0", "1", "IFC");
    addCode("VIOLATION", "1", "1.1", "IFC");
}

void PermitCodeEditorTest::cleanup()
{
    QVERIFY(!ModalDriver::pending());
    scoped.reset();
    answerer.reset();
    tdb.reset();
}

void PermitCodeEditorTest::newTypeIsAHeading()
{
    auto editor = openEditor();
    click(editor.get(), "sbInsertHeading");
    typeInto(editor.get(), "dbeCode", QStringLiteral("BONFIRE"));
    typeInto(editor.get(), "dbmDescript", QStringLiteral("OPEN BURNING"));
    typeInto(editor.get(), "dbeFee", QStringLiteral("50"));
    click(editor.get(), "bbOK");
    QVERIFY(!editor->isVisible());
    QCOMPARE(editor->result(), int(QDialog::Accepted));
    QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList());
    QCOMPARE(rows(QStringLiteral("SELECT CATEGORY, CLASS, DESCRIPT, FEE, CODESOURCEID FROM "
                                 "INSPECTIONCODES WHERE CODE = 'BONFIRE'")),
             QStringList{QStringLiteral("PERMIT|0|OPEN BURNING|50|")});
}

void PermitCodeEditorTest::closing_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("storedFee");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("Cancel stores nothing") << "bbCancel"
                                           << "25" << false;
    QTest::newRow("Escape stores nothing") << "escape"
                                           << "25" << false;
    QTest::newRow("Apply stores and stays") << "bbApply"
                                            << "62.5" << true;
    QTest::newRow("OK stores and closes") << "bbOK"
                                          << "62.5" << false;
}

void PermitCodeEditorTest::closing()
{
    QFETCH(QString, way);
    QFETCH(QString, storedFee);
    QFETCH(bool, staysOpen);
    auto editor = openEditor();
    QCOMPARE(lineEdit(editor.get(), "dbeCode")->text(), QStringLiteral("FIREWORKS"));
    typeInto(editor.get(), "dbeFee", QStringLiteral("62.50"));
    if (way == QLatin1String("escape"))
        QTest::keyClick(editor.get(), Qt::Key_Escape);
    else
        click(editor.get(), way.toLatin1().constData());
    QCOMPARE(editor->isVisible(), staysOpen);
    QCOMPARE(rows(QStringLiteral("SELECT FEE FROM INSPECTIONCODES WHERE CODE = 'FIREWORKS'")),
             QStringList{storedFee});
    // The fee shows as money, with two decimals, once stored.
    if (staysOpen)
        QCOMPARE(lineEdit(editor.get(), "dbeFee")->text(), QStringLiteral("62.50"));
    QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList());
}

void PermitCodeEditorTest::refusedCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    const QString noCode =
        QStringLiteral("Please enter a Code for the Permit Type (\"0\" cannot be used).");
    QTest::newRow("no code") << "" << noCode;
    QTest::newRow("only blanks") << "   " << noCode;
    // "0" marks the headings: as a type's code it would make every type its item.
    QTest::newRow("the heading mark") << "0" << noCode;
    QTest::newRow("a code in use") << "TENT"
                                   << "Cannot commit master update.";
}

void PermitCodeEditorTest::refusedCodes()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    const QStringList before = permitRows();
    auto editor = openEditor();
    click(editor.get(), "sbInsertHeading");
    typeInto(editor.get(), "dbeCode", code);
    typeInto(editor.get(), "dbeFee", QStringLiteral("5"));
    click(editor.get(), "bbApply");
    QCOMPARE(answerer->shown().size(), 1);
    QVERIFY2(answerer->shown().front().text.startsWith(message),
             qPrintable(answerer->shown().front().text));
    QCOMPARE(permitRows(), before);
    // The typed row is still there to be put right.
    answerer->clear();
    typeInto(editor.get(), "dbeCode", QStringLiteral("KIOSK"));
    click(editor.get(), "bbApply");
    QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList());
    QCOMPARE(rows(QStringLiteral("SELECT CLASS, FEE FROM INSPECTIONCODES WHERE CODE = 'KIOSK'")),
             QStringList{QStringLiteral("0|5")});
}

void PermitCodeEditorTest::storedCodeIsFixed()
{
    auto editor = openEditor();
    QLineEdit* code = lineEdit(editor.get(), "dbeCode");
    // The items of a stored type, and the permits naming it, hold its code.
    QVERIFY(code->isReadOnly());
    click(editor.get(), "sbInsertHeading");
    QVERIFY(!code->isReadOnly());
    typeInto(editor.get(), "dbeCode", QStringLiteral("KIOSK"));
    click(editor.get(), "bbApply");
    QCOMPARE(code->text(), QStringLiteral("KIOSK"));
    QVERIFY(code->isReadOnly());
}

void PermitCodeEditorTest::chooser_data()
{
    QTest::addColumn<bool>("onlyOne");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the line picked") << false << 1 << true << "TENT";
    QTest::newRow("OK with none picked takes the first of several")
        << false << -1 << true << "FIREWORKS";
    QTest::newRow("Cancel stays") << false << 1 << false << "FIREWORKS";
    QTest::newRow("one line, none picked, stays") << true << -1 << true << "FIREWORKS";
}

void PermitCodeEditorTest::chooser()
{
    QFETCH(bool, onlyOne);
    QFETCH(int, line);
    QFETCH(bool, ok);
    QFETCH(QString, shown);
    auto editor = openEditor();
    if (onlyOne) {
        // The editor still shows FIREWORKS while the book holds TENT alone.
        tdb->exec(QStringLiteral("DELETE FROM INSPECTIONCODES WHERE CODE = 'FIREWORKS'"));
    }
    QStringList lines;
    choose(editor.get(), [&](QWidget* chooser) {
        QListWidget* list = chooserList(chooser);
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        if (line >= 0)
            list->setCurrentRow(line, QItemSelectionModel::ClearAndSelect);
        click(chooser, ok ? "bbOK" : "bbCancel");
    });
    if (onlyOne)
        QCOMPARE(lines, QStringList{QStringLiteral("TENT=TEXT OF TENT")});
    else
        QCOMPARE(lines, (QStringList{QStringLiteral("FIREWORKS=TEXT OF FIREWORKS"),
                                     QStringLiteral("TENT=TEXT OF TENT")}));
    QCOMPARE(lineEdit(editor.get(), "dbeCode")->text(), shown);
    QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList());
}

void PermitCodeEditorTest::deleteTypeTakesItsItems_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("confirmed") << true << QStringList{"TENT|T-1|null", "0|TENT|40"};
    QTest::newRow("not confirmed")
        << false
        << QStringList{"0|FIREWORKS|25", "FIREWORKS|FW-1|null", "FIREWORKS|FW-2|null",
                       "TENT|T-1|null", "0|TENT|40"};
}

void PermitCodeEditorTest::deleteTypeTakesItsItems()
{
    QFETCH(bool, confirmed);
    QFETCH(QStringList, left);
    auto editor = openEditor();
    answerer->queue(confirmed ? QMessageBox::Yes : QMessageBox::No);
    click(editor.get(), "sbDeleteHeading");
    QCOMPARE(test::WindowTestFixture::texts(*answerer),
             QStringList{QStringLiteral("Delete selected permit type?")});
    QCOMPARE(permitRows(), left);
    QCOMPARE(lineEdit(editor.get(), "dbeCode")->text(),
             confirmed ? QStringLiteral("TENT") : QStringLiteral("FIREWORKS"));
    // Written already: Cancel brings nothing back.
    click(editor.get(), "bbCancel");
    QCOMPARE(permitRows(), left);
}

void PermitCodeEditorTest::failedSaveKeepsEverythingPending_data()
{
    QTest::addColumn<QString>("changedBehind");
    QTest::addColumn<QString>("message");
    QTest::newRow("the type") << "FIREWORKS"
                              << "Cannot commit master update.";
    QTest::newRow("an item") << "FW-2"
                             << "Cannot commit detail updates.";
}

void PermitCodeEditorTest::failedSaveKeepsEverythingPending()
{
    QFETCH(QString, changedBehind);
    QFETCH(QString, message);
    const QStringList before = permitRows();
    auto editor = openEditor();
    // Another workstation changes a row the editor read: writing over it fails.
    tdb->exec(QStringLiteral("UPDATE INSPECTIONCODES SET DESCRIPT = 'CHANGED' WHERE CODE = '%1'")
                  .arg(changedBehind));
    answerer->queue(QMessageBox::Yes);
    click(editor.get(), "sbDeleteHeading");
    QCOMPARE(answerer->shown().size(), 2);
    const QString failure = answerer->shown().at(1).text;
    QVERIFY2(failure.startsWith(message + QStringLiteral("\n\r")), qPrintable(failure));
    QVERIFY(failure.size() > message.size() + 2);
    // Nothing was written, not even the items.
    QCOMPARE(permitRows(), before);
    QVERIFY(editor->isVisible());

    // The row saved again with the text it was read with is still another save than the one
    // asked about: Apply writes nothing of the deletion kept pending.
    tdb->exec(QStringLiteral("UPDATE INSPECTIONCODES SET DESCRIPT = 'TEXT OF ' || CODE WHERE "
                             "CODE = '%1'")
                  .arg(changedBehind));
    answerer->clear();
    click(editor.get(), "bbApply");
    QCOMPARE(test::WindowTestFixture::texts(*answerer),
             QStringList{UpdateSql::recordChangedText()});
    QCOMPARE(permitRows(), before);
    QVERIFY(editor->isVisible());
}

// Two workstations: the type and its items go only as they stood when Delete asked about
// them. Another workstation (B) saved the type or an item (even with the values it had) or
// added an item while the question was up: the deletion is refused with "The record was
// changed or deleted by another user.", nothing is written and B's rows stay (they used to
// go, B's item too).
void PermitCodeEditorTest::deletionOverAnotherWorkstationsSave_data()
{
    QTest::addColumn<QString>("bSaves"); // empty: nothing meanwhile
    QTest::newRow("nothing meanwhile") << QString();
    QTest::newRow("B saved the type as it was")
        << "UPDATE INSPECTIONCODES SET FEE = FEE WHERE CODE = 'FIREWORKS'";
    QTest::newRow("B saved an item as it was")
        << "UPDATE INSPECTIONCODES SET DESCRIPT = DESCRIPT WHERE CODE = 'FW-2'";
    QTest::newRow("B added an item")
        << "INSERT INTO INSPECTIONCODES (CATEGORY, CLASS, CODE, CODESOURCEID) VALUES ('PERMIT', "
           "'FIREWORKS', 'FW-3', '')";
}

void PermitCodeEditorTest::deletionOverAnotherWorkstationsSave()
{
    QFETCH(QString, bSaves);
    auto editor = openEditor();
    const auto other = tdb->attachAgain(QStringLiteral("OTHER"));
    const QString all = QStringLiteral("SELECT CLASS, CODE, FEE FROM INSPECTIONCODES WHERE "
                                       "CATEGORY = 'PERMIT' ORDER BY CODE");
    const QStringList bLeft = test::ChangeWhileAsked::otherSavesWhileAsked(
        *answerer, *other, bSaves, all, [&] { click(editor.get(), "sbDeleteHeading"); });
    const QStringList texts = test::WindowTestFixture::texts(*answerer);
    if (bSaves.isEmpty()) {
        QCOMPARE(texts.size(), 1);
        QCOMPARE(test::rowsAsText(*other, all), (QStringList{"TENT|T-1|null", "0|TENT|40"}));
        return;
    }
    QCOMPARE(texts, (QStringList{QStringLiteral("Delete selected permit type?"),
                                 UpdateSql::recordChangedText()}));
    QCOMPARE(test::rowsAsText(*other, all), bLeft);
    // Kept pending, the deletion is refused again by Apply; Cancel drops it.
    answerer->clear();
    click(editor.get(), "bbApply");
    QCOMPARE(test::WindowTestFixture::texts(*answerer),
             QStringList{UpdateSql::recordChangedText()});
    click(editor.get(), "bbCancel");
    QCOMPARE(test::rowsAsText(*other, all), bLeft);
}

void PermitCodeEditorTest::textChapterCodes()
{
    // Headings whose codes are not numbers, in both parts of the book.
    addCode("VIOLATION", "0", "1A", "IFC");
    addCode("VIOLATION", "1A", "1A.1", "IFC");
    addCode("PERMIT", "0", "2B", "", "10");
    addCode("PERMIT", "2B", "2B-1", "");
    auto editor = openEditor();
    QCOMPARE(lineEdit(editor.get(), "dbeCode")->text(), QStringLiteral("2B"));
    QCOMPARE(editor->tqViolationCodes.recordCount(), 1);
    QStringList lines;
    choose(editor.get(), [&](QWidget* chooser) {
        QListWidget* list = chooserList(chooser);
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        list->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
        click(chooser, "bbOK");
    });
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lineEdit(editor.get(), "dbeCode")->text(), QStringLiteral("FIREWORKS"));
    QCOMPARE(editor->tqViolationCodes.recordCount(), 2);
    QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList());
}

void PermitCodeEditorTest::launcher()
{
    TPermitCodeEditor nameless;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, nameless.Execute());

    const CommandTable commands = MainCommands();
    const Command* command = commands.find(QStringLiteral("aiPermitCodes"));
    QVERIFY(command && command->launcher);
    // Without (5,4) the window does not open.
    CommandTable::run(*command, userId, nullptr);
    QCOMPARE(answerer->shown().size(), 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    test::TestAccess::grant(userId, 5, 4, 1);
    answerer->clear();
    QString caption;
    ModalDriver::onNextModal([&](QWidget* window) {
        caption = window->windowTitle();
        typeInto(window, "dbeFee", QStringLiteral("30"));
        click(window, "bbOK");
    });
    CommandTable::run(*command, userId, nullptr);
    QCOMPARE(caption, QStringLiteral("Edit Permit Codes"));
    QCOMPARE(test::WindowTestFixture::texts(*answerer), QStringList());
    QCOMPARE(rows(QStringLiteral("SELECT FEE FROM INSPECTIONCODES WHERE CODE = 'FIREWORKS'")),
             QStringList{QStringLiteral("30")});
}

FIRE_TEST_MAIN(PermitCodeEditorTest)
#include "tst_permitcodeeditor.moc"
