// "Export NFIRS 50 Template" over the seeded tree and a small record of elements: the start
// level, descending and coming back to the same rows, the rows that cannot be opened, the
// element-type filter under row 4, the element template, edits written at once, and new ids
// past the reporting-state row.
#include "incidents/exporttemplate/TdmNFIRS50.h"
#include "incidents/exporttemplate/TfmNFIRS50Template.h"
#include "incidents/exporttemplate/TNFIRS50Template.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace fire;

namespace {

// Under row 4: the record 200 with the element 210 of type ELEMENT (5), holding one setting,
// the element 211 of type RECORDPARAMETER (6) and the empty element 212 of type ELEMENT.
const char* const tree[] = {
    "INSERT INTO NFIRSCONTROL VALUES (200, 4, 4, 'BASIC', 'B')",
    "INSERT INTO NFIRSCONTROL VALUES (210, 200, 5, 'FDID', '1')",
    "INSERT INTO NFIRSCONTROL VALUES (211, 200, 6, 'RECORDTYPE', '2')",
    "INSERT INTO NFIRSCONTROL VALUES (212, 200, 5, 'STATE', '6')",
    "INSERT INTO NFIRSCONTROL VALUES (220, 210, 200, 'LENGTH', '5')",
};

} // namespace

// Each test drives the real template window over a freshly seeded database and then reads the
// outcome from three places: the shared tqItems data set behind the grid, the combo boxes found by
// object name, and the NFIRSCONTROL table itself. Window methods such as Descend and Up are called
// directly, and they act on the row where tqItems stands, so a test first moves that cursor. The
// data set, the window and its history are rebuilt for every test and data row, so no test depends
// on the one before it.
class NFIRSTemplateTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void walk_data();
    void walk();
    void picksKeepTheRowPicked();
    void rowWithoutParentDoesNotDescend();
    void upWithEmptyHistoryDoesNothing();
    void insertTemplate_data();
    void insertTemplate();
    void gridEditIsWrittenAtOnce();
    void newNodeUnderATypeNode();
    void launcher();

private:
    // The KEYNAMEs the grid lists, in order.
    QStringList grid() const;
    // Moves the cursor to the named row of the current level and opens it. A name the level does
    // not list fails the test and skips Descend, but QVERIFY2 returns only from this helper, so
    // the caller's next lines still run.
    void descendTo(const QString& keyName);

    std::unique_ptr<test::TestSettings> settings_;
    test::WindowTestFixture fixture;
    // The window is constructed from this object, so this one is created first and released after
    // it.
    std::unique_ptr<TdmNFIRS50> dm_;
    std::unique_ptr<TfmNFIRS50Template> window_;
};

// The order matters: the database has to be running before the rows can be inserted, and the rows
// have to be there before ShowStart reads the first level.
void NFIRSTemplateTest::init()
{
    settings_ = std::make_unique<test::TestSettings>();
    fixture.start();
    for (const char* sql : tree)
        fixture.tdb->exec(QLatin1String(sql));
    dm_ = std::make_unique<TdmNFIRS50>();
    window_ = std::make_unique<TfmNFIRS50Template>(*dm_);
    window_->ShowStart();
}

// Takes down in the reverse order of init: the window before the data module it was built on, and
// both before the database is stopped.
void NFIRSTemplateTest::cleanup()
{
    window_.reset();
    dm_.reset();
    fixture.stop();
    settings_.reset();
}

// Reads the names by walking the same data set the window uses, then puts the cursor back, so a
// call between two steps does not change which row Descend would open. A closed data set gives an
// empty list.
QStringList NFIRSTemplateTest::grid() const
{
    QStringList names;
    DataSet& items = dm_->tqItems;
    if (!items.isOpen())
        return names;
    const int at = items.recNo();
    for (items.first(); !items.eof(); items.next())
        names << items.fieldByName(QStringLiteral("KEYNAME")).asString();
    // Without this the cursor would stay past the last row, and the row checks after Up in walk()
    // would read the wrong record. An empty level has no row to return to.
    if (at >= 0 && !items.isEmpty())
        items.setRecNo(at);
    return names;
}

void NFIRSTemplateTest::descendTo(const QString& keyName)
{
    QVERIFY2(dm_->tqItems.locate(QStringLiteral("KEYNAME"), keyName), qPrintable(keyName));
    window_->Descend();
}

// Each row gives the names to descend through, an element type to choose at the end (empty leaves
// the filter as the window set it), and what the two combo boxes, the grid and the type filter
// must then show. The filter is enabled only in the two rows that end on the record BASIC.
void NFIRSTemplateTest::walk_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("elementType");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<bool>("typeListEnabled");
    // With nothing descended into, the root stands in both boxes, as its own parent.
    QTest::newRow("start") << QStringList{} << ""
                           << "NFIRS50TEMPLATE"
                           << "NFIRS50TEMPLATE"
                           << QStringList{"ELEMENTTYPES", "SETTINGS", "RECORDS"} << false;
    QTest::newRow("records") << QStringList{"RECORDS"} << ""
                             << "NFIRS50TEMPLATE"
                             << "RECORDS" << QStringList{"BASIC"} << false;
    // The filter starts on ELEMENT: of the three rows under 200, 210 and 212 have type 5 and are
    // listed, while 211 has type 6 and is left out.
    QTest::newRow("elements of a record") << QStringList{"RECORDS", "BASIC"} << ""
                                          << "RECORDS"
                                          << "BASIC" << QStringList{"FDID", "STATE"} << true;
    // The same path with the other type chosen turns the list around: only 211 remains.
    QTest::newRow("record parameters of a record")
        << QStringList{"RECORDS", "BASIC"} << "RECORDPARAMETER"
        << "RECORDS"
        << "BASIC" << QStringList{"RECORDTYPE"} << true;
    QTest::newRow("settings of an element") << QStringList{"RECORDS", "BASIC", "FDID"} << ""
                                            << "BASIC"
                                            << "FDID" << QStringList{"LENGTH"} << false;
}

// Goes down the path while noting what each level listed, checks the last level, then comes back
// up and expects the same lists in reverse.
void NFIRSTemplateTest::walk()
{
    QFETCH(QStringList, path);
    QFETCH(QString, elementType);
    QFETCH(QString, parent);
    QFETCH(QString, current);
    QFETCH(QStringList, listed);
    QFETCH(bool, typeListEnabled);
    // Entry 0 is the start level and entry n the level after n steps, so a path of three steps
    // gives four entries.
    QList<QStringList> seen{grid()};
    for (const QString& step : path) {
        descendTo(step);
        seen << grid();
    }
    // The type is chosen after the last list was noted. That does no harm, because the way up
    // compares only the levels above the last one.
    if (!elementType.isEmpty())
        window_->ChooseElementType(elementType);
    QCOMPARE(window_->findChild<QComboBox*>(QStringLiteral("cbParent"))->currentText(), parent);
    QCOMPARE(window_->findChild<QComboBox*>(QStringLiteral("cbCurrentItem"))->currentText(),
             current);
    QCOMPARE(grid(), listed);
    QCOMPARE(window_->findChild<QComboBox*>(QStringLiteral("cbElementType"))->isEnabled(),
             typeListEnabled);
    // Up returns through the same rows, back on the row descended from.
    for (qsizetype level = path.size(); level > 0; --level) {
        // For the path RECORDS, BASIC, FDID the first Up has level 3: the grid must equal entry 2,
        // the elements of BASIC, with the cursor on FDID, which is path entry 2.
        window_->Up();
        QCOMPARE(grid(), seen.at(level - 1));
        QCOMPARE(dm_->tqItems.fieldByName(QStringLiteral("KEYNAME")).asString(),
                 path.at(level - 1));
    }
    // Each Descend added one level to the history and each Up took one off, so nothing may be
    // left.
    QCOMPARE(window_->HistoryDepth(), 0);
}

// Goes down twice and up once first, so that the list of current items has been read again by Up
// before anything is picked from it.
void NFIRSTemplateTest::picksKeepTheRowPicked()
{
    descendTo(QStringLiteral("RECORDS"));
    descendTo(QStringLiteral("BASIC"));
    window_->Up();
    auto* current = window_->findChild<QComboBox*>(QStringLiteral("cbCurrentItem"));
    QCOMPARE(current->currentText(), QStringLiteral("RECORDS"));
    // The re-read list holds every row of the parent's type; a pick stays on its row.
    window_->PickCurrentItem(2);
    QCOMPARE(current->currentText(), QStringLiteral("ELEMENTTYPES"));
    QCOMPARE(grid(), (QStringList{"ELEMENT", "RECORDPARAMETER"}));
    // The seeded record 200 names 4 as its parent, so picking 4 must bring back RECORDS with BASIC
    // below it.
    window_->PickCurrentItem(4);
    QCOMPARE(current->currentText(), QStringLiteral("RECORDS"));
    QCOMPARE(grid(), QStringList{"BASIC"});
}

// Changes the parent only in the edit buffer of the row BASIC, without posting it. Descend has to
// refuse on that value: the history keeps the single step into RECORDS and the current item does
// not move.
void NFIRSTemplateTest::rowWithoutParentDoesNotDescend()
{
    descendTo(QStringLiteral("RECORDS"));
    // The row as read says it hangs on nothing.
    dm_->tqItems.edit();
    dm_->tqItems.fieldByName(QStringLiteral("PARENTID")).setAsInteger(0);
    window_->Descend();
    QCOMPARE(window_->HistoryDepth(), 1);
    QCOMPARE(window_->findChild<QComboBox*>(QStringLiteral("cbCurrentItem"))->currentText(),
             QStringLiteral("RECORDS"));
}

// At the start level there is nothing to return to. Up must leave the list and the current item
// alone and must not show a message either.
void NFIRSTemplateTest::upWithEmptyHistoryDoesNothing()
{
    const QStringList before = grid();
    window_->Up();
    QCOMPARE(grid(), before);
    QCOMPARE(window_->findChild<QComboBox*>(QStringLiteral("cbCurrentItem"))->currentText(),
             QStringLiteral("NFIRS50TEMPLATE"));
    QVERIFY(fixture.answers->shown().isEmpty());
}

// Settings are written as name=value in the order of their IDs. An empty value after the equals
// sign can be an empty text or a null, since the query in insertTemplate() turns null into an
// empty text. STATE has no settings and receives all eleven; FDID already has one and must keep
// just that.
void NFIRSTemplateTest::insertTemplate_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("settings");
    QTest::newRow("empty element")
        << "STATE" << QStringList{"POS=6",           "TYPE=",          "FORMAT=",
                                  "LENGTH=3",        "CONSTANT=",      "DATASET=tqapparatus",
                                  "DATAFIELD=",      "CONVERSION=s2s", "DBDATATYPE=",
                                  "REPEATINGVALUE=", "MAXELEMENTS="};
    QTest::newRow("element with settings") << "FDID" << QStringList{"LENGTH=5"};
}

// Three descents put the window inside the element, at depth 3, where the template belongs.
// InsertTemplate then goes up by itself, which leaves depth 2.
void NFIRSTemplateTest::insertTemplate()
{
    QFETCH(QString, element);
    QFETCH(QStringList, settings);
    descendTo(QStringLiteral("RECORDS"));
    descendTo(QStringLiteral("BASIC"));
    descendTo(element);
    window_->InsertTemplate();
    // One level up again, on the element's record.
    QCOMPARE(window_->HistoryDepth(), 2);
    QCOMPARE(window_->findChild<QComboBox*>(QStringLiteral("cbCurrentItem"))->currentText(),
             QStringLiteral("BASIC"));
    // The lookup is limited to children of record 200, so an equal name elsewhere in the tree
    // cannot match: STATE gives 212 and FDID gives 210.
    const int id = fixture.tdb
                       ->scalar(QStringLiteral("SELECT ID FROM NFIRSCONTROL WHERE PARENTID = 200 "
                                               "AND KEYNAME = '%1'")
                                    .arg(element))
                       .toInt();
    // In SQL, joining a null to a text gives null, so without COALESCE a setting with no value
    // would lose its name as well.
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              QStringLiteral("SELECT KEYNAME || '=' || COALESCE(KEYVALUE, '') "
                                             "FROM NFIRSCONTROL WHERE PARENTID = :ID ORDER BY ID"),
                              {{QStringLiteral("ID"), id}}),
             settings);
    // New settings take ids past the reporting-state row, typed by the element's record.
    if (settings.size() > 1)
        QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                                  QStringLiteral("SELECT COUNT(*) || '/' || MIN(TYPEID) || '/' || "
                                                 "MAX(TYPEID) FROM NFIRSCONTROL WHERE "
                                                 "PARENTID = :ID AND ID > 102"),
                                  {{QStringLiteral("ID"), id}}),
                 QStringList{"11/200/200"});
}

// Edits through the grid's own cell editor instead of the data set, because the point is that
// committing a cell also posts the row, with no separate save.
void NFIRSTemplateTest::gridEditIsWrittenAtOnce()
{
    descendTo(QStringLiteral("RECORDS"));
    descendTo(QStringLiteral("BASIC"));
    auto* grid = window_->findChild<DBGrid*>(QStringLiteral("dbgItems"));
    window_->show();
    // Row 0 is FDID, the first element of BASIC, and column 1 holds its KEYVALUE, which is why the
    // check below reads ID 210.
    const QModelIndex cell = grid->model()->index(0, 1);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    // Item views create their cell editors as children of the viewport, so the line edit is looked
    // up there.
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("9"));
    grid->commitEditor();
    // Retries while events are processed, so the write may arrive after commitEditor() has
    // returned.
    QTRY_COMPARE(
        fixture.tdb->scalar(QStringLiteral("SELECT KEYVALUE FROM NFIRSCONTROL WHERE ID = 210"))
            .toString(),
        QStringLiteral("9"));
    QVERIFY(!dm_->tqItems.isEditing());
    QVERIFY(fixture.answers->shown().isEmpty());
}

// Only the name is filled in; ID, parent and type must come from the data module. Under RECORDS
// both parent and type become 4. The ID is 103 although the seeded rows reach 220, so new IDs do
// not simply follow the highest one in the table.
void NFIRSTemplateTest::newNodeUnderATypeNode()
{
    descendTo(QStringLiteral("RECORDS"));
    dm_->tqItems.append();
    dm_->tqItems.fieldByName(QStringLiteral("KEYNAME")).setAsString(QStringLiteral("FIREMOD"));
    dm_->tqItems.post();
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              QStringLiteral("SELECT ID, PARENTID, TYPEID FROM "
                                             "NFIRSCONTROL WHERE KEYNAME = 'FIREMOD'")),
             QStringList{"103|4|4"});
}

// Runs the window through its launcher. Without a database name Execute throws; with one it shows
// the window modally, and the global dmNFIRS50 is set while the window is open and null again
// afterwards.
void NFIRSTemplateTest::launcher()
{
    TNFIRS50Template empty;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, empty.Execute());
    QString caption;
    // Has to be registered before Execute, which does not return until the modal window has been
    // closed from inside this handler.
    test::ModalDriver::onNextModal([&](QWidget* window) {
        caption = window->windowTitle();
        QVERIFY(dmNFIRS50);
        test::ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    TNFIRS50Template editor;
    editor.DataBaseName = QStringLiteral("FIRE");
    QVERIFY(editor.Execute());
    QCOMPARE(caption, QStringLiteral("Export NFIRS 50 Template"));
    QVERIFY(!dmNFIRS50);
}

FIRE_TEST_MAIN(NFIRSTemplateTest)
#include "tst_nfirstemplate.moc"
