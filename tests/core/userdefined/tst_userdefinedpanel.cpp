// The user-defined fields panel on a record: the groups laid out for the labelled kinds, a
// type and a record seen for the first time given their rows, typed values stored, cancel,
// and the label window's changes shown.
#include "core/userdefined/TdmUserDefComp.h"
#include "core/userdefined/TUserDefined.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace fire;
using test::ModalDriver;

namespace {

// The order of these names is the order of the lists groupsShown returns, and so of the expected
// values in the tests.
const QString groupNames[] = {QStringLiteral("gbTextFields"), QStringLiteral("gbNumberFields"),
                              QStringLiteral("gbDateFields")};

// The visible groups as "name x,y wxh", in the order text, number, date.
QStringList groupsShown(const TUserDefined& panel)
{
    QStringList shown;
    for (const QString& name : groupNames) {
        const auto* box = panel.findChild<QGroupBox*>(name);
        // isHidden tells whether the box itself was hidden. isVisible would be false for every box
        // as long as the panel has not been shown, and several tests never show it.
        if (box && !box->isHidden())
            shown << QStringLiteral("%1 %2,%3 %4x%5")
                         .arg(name)
                         .arg(box->x())
                         .arg(box->y())
                         .arg(box->width())
                         .arg(box->height());
    }
    return shown;
}

// The field controls as "column x,y width", in the order of the labels row.
QStringList controlsShown(const TUserDefined& panel)
{
    // Looks for each of the twelve possible columns by object name, so a column without a control
    // is simply left out. Positions are relative to the control's parent, which is why controls in
    // two different groups can both read 10,14.
    QStringList shown;
    for (const char* kind : {"CHAR", "NUMBER", "DATE"})
        for (int i = 1; i <= 4; ++i) {
            const QString name = QStringLiteral("USER_DEF_%1_%2").arg(QLatin1String(kind)).arg(i);
            if (const auto* control = panel.findChild<QWidget*>(name))
                shown << QStringLiteral("%1 %2,%3 %4")
                             .arg(name)
                             .arg(control->x())
                             .arg(control->y())
                             .arg(control->width());
        }
    return shown;
}

} // namespace

class UserDefinedPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void captionBar();
    void groupsFollowTheLabelledKinds_data();
    void groupsFollowTheLabelledKinds();
    void aNewTypeGetsItsEmptyLabelsRow();
    void aNewRecordGetsItsFieldsRow();
    void typedValuesAreStored_data();
    void typedValuesAreStored();
    void cancelDropsTheTypedValues();
    void editLabelFieldsRebuildsTheControls();

private:
    // A type with labels given as "COLUMN=label" pairs.
    void addType(int labelId, const QString& type, const QStringList& labels);
    // The panel has no parent and belongs to the caller. As a local of the test function it is
    // destroyed before cleanup stops the fixture.
    std::unique_ptr<TUserDefined> panelFor(const QString& type);

    test::WindowTestFixture fixture;
};

void UserDefinedPanelTest::init()
{
    fixture.start();
}

void UserDefinedPanelTest::cleanup()
{
    fixture.stop();
}

// Inserts the type with its key and then sets one label column per pair: "CHAR_1=Hobby" for type 1
// runs SET CHAR_1 = 'Hobby' WHERE LABEL_ID = 1. The texts go into the SQL as they are, so they
// must not contain an apostrophe.
void UserDefinedPanelTest::addType(int labelId, const QString& type, const QStringList& labels)
{
    fixture.tdb->exec(
        QStringLiteral("INSERT INTO USER_DEF_LABELS (LABEL_ID, TYPE_CODE) VALUES (%1, '%2')")
            .arg(labelId)
            .arg(type));
    for (const QString& pair : labels) {
        // The pair is cut at each '=' and only the first two parts are used, so a label given here
        // cannot contain one.
        const QStringList parts = pair.split(QLatin1Char('='));
        fixture.tdb->exec(QStringLiteral("UPDATE USER_DEF_LABELS SET %1 = '%2' WHERE LABEL_ID = %3")
                              .arg(parts[0], parts[1])
                              .arg(labelId));
    }
    // Keys drawn later do not meet the ones given here.
    fixture.tdb->exec(QStringLiteral("SET GENERATOR USER_DEF_GEN TO 100"));
}

// Gives a panel of known size, database and type, but loads no record; the controls are there only
// after the test calls LoadRecord.
std::unique_ptr<TUserDefined> UserDefinedPanelTest::panelFor(const QString& type)
{
    auto panel = std::make_unique<TUserDefined>();
    // The size has to be set before a record is loaded, because the groups are laid out for the
    // size the panel has at that moment and do not follow a later resize. The pixel values
    // expected below are for 400 by 300.
    panel->resize(400, 300);
    panel->DataBaseName = QStringLiteral("FIRE");
    panel->SetUserDefinedType(type);
    return panel;
}

// Needs neither a type in the table nor a record: the caption bar and its buttons are there before
// anything is loaded.
void UserDefinedPanelTest::captionBar()
{
    auto panel = panelFor(QStringLiteral("PERSONNEL"));
    panel->show();
    const auto* bar = panel->findChild<QLabel*>(QStringLiteral("pnCaption"));
    QCOMPARE(bar->text(), QStringLiteral("User Defined Fields"));
    QCOMPARE(bar->geometry(), QRect(0, 0, 400, 22));
    QStringList buttons;
    // The buttons stand side by side in steps of 22 pixels, the height of the bar, at 0, 22 and
    // 44. The one for the labels keeps its place even while it is hidden.
    for (const char* name : {"sbSaveChanges", "sbCancelChanges", "sbEditLabels"}) {
        const auto* button = panel->findChild<QToolButton*>(QLatin1String(name));
        QVERIFY2(!button->icon().isNull(), name);
        buttons << QStringLiteral("%1 %2").arg(button->toolTip()).arg(button->x());
    }
    QCOMPARE(buttons,
             QStringList({QStringLiteral("Save changes 0"), QStringLiteral("Cancel changes 22"),
                          QStringLiteral("Edit Label Fields 44")}));
    // Editing the labels has to be switched on by the owner of the panel; until
    // SetEditLabels(true) the button stays hidden.
    QVERIFY(panel->findChild<QToolButton*>(QStringLiteral("sbEditLabels"))->isHidden());
    panel->SetEditLabels(true);
    QVERIFY(!panel->findChild<QToolButton*>(QStringLiteral("sbEditLabels"))->isHidden());
    panel->SetUserDefinedCaption(QStringLiteral("Medical"));
    QCOMPARE(bar->text(), QStringLiteral("Medical"));
}

void UserDefinedPanelTest::groupsFollowTheLabelledKinds_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("controls");
    // 400 by 300 with the 22-pixel caption bar: 272 pixels below it, 136 for a half.
    QTest::newRow("only dates: the date group fills the area")
        << QStringList{QStringLiteral("DATE_2=Hired")}
        << QStringList{QStringLiteral("gbDateFields 0,24 398x272")}
        << QStringList{QStringLiteral("USER_DEF_DATE_2 10,14 150")};
    // The halves are (400 - 2) / 2 = 199 wide, and the second starts 2 pixels after the first, at
    // 201. With no text group above them both take the full 272 pixels of height.
    QTest::newRow("numbers and dates side by side")
        << QStringList{QStringLiteral("NUMBER_1=Shoe size"), QStringLiteral("DATE_1=Hired")}
        << QStringList{QStringLiteral("gbNumberFields 0,24 199x272"),
                       QStringLiteral("gbDateFields 201,24 199x272")}
        << QStringList{QStringLiteral("USER_DEF_NUMBER_1 10,14 89"),
                       QStringLiteral("USER_DEF_DATE_1 10,14 89")};
    // The text group starts 2 pixels under the 22-pixel bar, at 24. The lower half starts another
    // gap further down, at 24 + 136 + 2 = 162. A number group that has the row to itself takes the
    // full width of 398.
    QTest::newRow("texts above numbers")
        << QStringList{QStringLiteral("CHAR_1=Hobby"), QStringLiteral("NUMBER_3=Weight")}
        << QStringList{QStringLiteral("gbTextFields 0,24 398x136"),
                       QStringLiteral("gbNumberFields 0,162 398x136")}
        << QStringList{QStringLiteral("USER_DEF_CHAR_1 10,14 189"),
                       QStringLiteral("USER_DEF_NUMBER_3 10,14 150")};
    // Controls follow each other 45 pixels apart, at 14 and 59. A third would start at 104 and its
    // label at 127, only 9 pixels above the bottom of a 136-pixel group, so it goes to the second
    // column at 10 + 189 + 5 = 204.
    QTest::newRow("a full group continues in a second column")
        << QStringList{QStringLiteral("CHAR_1=Hobby"),       QStringLiteral("CHAR_2=Blood type"),
                       QStringLiteral("CHAR_3=Spouse"),      QStringLiteral("CHAR_4=Church"),
                       QStringLiteral("NUMBER_1=Shoe size"), QStringLiteral("DATE_1=Hired")}
        << QStringList{QStringLiteral("gbTextFields 0,24 398x136"),
                       QStringLiteral("gbNumberFields 0,162 199x136"),
                       QStringLiteral("gbDateFields 201,162 199x136")}
        << QStringList{QStringLiteral("USER_DEF_CHAR_1 10,14 189"),
                       QStringLiteral("USER_DEF_CHAR_2 10,59 189"),
                       QStringLiteral("USER_DEF_CHAR_3 204,14 189"),
                       QStringLiteral("USER_DEF_CHAR_4 204,59 189"),
                       QStringLiteral("USER_DEF_NUMBER_1 10,14 89"),
                       QStringLiteral("USER_DEF_DATE_1 10,14 89")};
}

// The panel is never shown here; LoadRecord alone has to build and place the groups and controls.
void UserDefinedPanelTest::groupsFollowTheLabelledKinds()
{
    QFETCH(QStringList, labels);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, controls);
    addType(1, QStringLiteral("PERSONNEL"), labels);
    auto panel = panelFor(QStringLiteral("PERSONNEL"));
    panel->LoadRecord(1);
    QCOMPARE(groupsShown(*panel), groups);
    // The whole list is compared, so a control made for a column without a label fails the test as
    // well.
    QCOMPARE(controlsShown(*panel), controls);
    // Each control's label sits 23 pixels below it, with the label's text.
    for (const QString& pair : labels) {
        const QStringList parts = pair.split(QLatin1Char('='));
        // The object names come from the column: DATE_2 gives the control USER_DEF_DATE_2 and the
        // label lbDATE_2.
        const auto* control = panel->findChild<QWidget*>(QStringLiteral("USER_DEF_") + parts[0]);
        const auto* label = panel->findChild<QLabel*>(QStringLiteral("lb") + parts[0]);
        QCOMPARE(label->text(), parts[1]);
        // Both positions are relative to the parent, so this holds only while a control and its
        // label sit in the same group box.
        QCOMPARE(label->pos(), control->pos() + QPoint(0, 23));
        QVERIFY(!control->font().bold());
    }
    // Dates get a date picker, the others an edit box.
    for (const QString& control : controls) {
        const QString name = control.section(QLatin1Char(' '), 0, 0);
        const bool date = name.contains(QStringLiteral("DATE"));
        // findChild answers null when the name exists but the type differs, so these two lines
        // check the right kind of control and the absence of the wrong one.
        QCOMPARE(panel->findChild<QDateTimeEdit*>(name) != nullptr, date);
        QCOMPARE(panel->findChild<QLineEdit*>(name) != nullptr, !date);
    }
    // A later resize leaves them where they were built.
    panel->resize(600, 500);
    QCOMPARE(groupsShown(*panel), groups);
}

// No type is added first, so the labels table is empty and the first load has to make the row
// itself.
void UserDefinedPanelTest::aNewTypeGetsItsEmptyLabelsRow()
{
    auto panel = panelFor(QStringLiteral("WORK HISTORY"));
    panel->LoadRecord(12);
    // One row with the type and twelve nulls: the labels must be null, not empty texts.
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              QStringLiteral("SELECT TYPE_CODE, CHAR_1, CHAR_2, CHAR_3, CHAR_4, "
                                             "NUMBER_1, NUMBER_2, NUMBER_3, NUMBER_4, DATE_1, "
                                             "DATE_2, DATE_3, DATE_4 FROM USER_DEF_LABELS")),
             QStringList{QStringLiteral("WORK HISTORY|null|null|null|null|null|null|null|null|"
                                        "null|null|null|null")});
    // The generator is not set in this test, so only a usable key is asked for, not a certain
    // number.
    QVERIFY(panel->LabelID() > 0);
    // A type without labels shows no group at all, not even an empty frame.
    QCOMPARE(groupsShown(*panel), QStringList());
    // The next load finds the row instead of making another.
    panel->LoadRecord(13);
    QCOMPARE(fixture.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM USER_DEF_LABELS")).toInt(),
             1);
}

// LoadRecord answers whether the record already had its row: false for record 42, whose row is
// made by the call, and true when the same record is loaded again.
void UserDefinedPanelTest::aNewRecordGetsItsFieldsRow()
{
    addType(1, QStringLiteral("PERSONNEL"), {QStringLiteral("CHAR_1=Hobby")});
    addType(2, QStringLiteral("MEDICAL"), {QStringLiteral("CHAR_1=Allergy")});
    // Rows of other records of the type, and of the same record under another type.
    fixture.tdb->exec(QStringLiteral("INSERT INTO USER_DEF_FIELDS (ID, LABEL_ID, TABLE_ID, "
                                     "USER_DEF_CHAR_1) VALUES (1, 1, 40, 'Chess')"));
    fixture.tdb->exec(QStringLiteral("INSERT INTO USER_DEF_FIELDS (ID, LABEL_ID, TABLE_ID, "
                                     "USER_DEF_CHAR_1) VALUES (2, 1, 41, 'Golf')"));
    // Record 42 exists already, but under MEDICAL. A lookup by TABLE_ID alone would find this row
    // and show a value of the other type.
    fixture.tdb->exec(QStringLiteral("INSERT INTO USER_DEF_FIELDS (ID, LABEL_ID, TABLE_ID, "
                                     "USER_DEF_CHAR_1) VALUES (3, 2, 42, 'Bees')"));
    // The keys of the field rows come from a generator of their own, not the one addType sets.
    // Moving it to 100 keeps the row made below clear of the keys 1 to 3 used here.
    fixture.tdb->exec(QStringLiteral("SET GENERATOR USER_DEF_FIELDS_GEN TO 100"));
    auto panel = panelFor(QStringLiteral("PERSONNEL"));

    QVERIFY(!panel->LoadRecord(42));
    // The new row stands beside the MEDICAL one, which keeps its value.
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              QStringLiteral("SELECT LABEL_ID, TABLE_ID, "
                                             "USER_DEF_CHAR_1 FROM USER_DEF_FIELDS "
                                             "WHERE TABLE_ID = 42 ORDER BY LABEL_ID")),
             QStringList({QStringLiteral("1|42|null"), QStringLiteral("2|42|Bees")}));
    QVERIFY(panel->LoadRecord(41));
    // Only the record's own row is read.
    QCOMPARE(panel->DataModule()->tqFields.recordCount(), 1);
    QCOMPARE(panel->findChild<QLineEdit*>(QStringLiteral("USER_DEF_CHAR_1"))->text(),
             QStringLiteral("Golf"));
    // Found this time, so the count stays at four: the three rows inserted above and the one made
    // by the first load.
    QVERIFY(panel->LoadRecord(42));
    QCOMPARE(fixture.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM USER_DEF_FIELDS")).toInt(),
             4);
}

void UserDefinedPanelTest::typedValuesAreStored_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Save changes") << true;
    QTest::newRow("loading the next record") << false;
}

// Both ways of leaving a record must store it: pressing the button, and loading another record
// with no save in between.
void UserDefinedPanelTest::typedValuesAreStored()
{
    QFETCH(bool, byButton);
    addType(1, QStringLiteral("PERSONNEL"),
            {QStringLiteral("CHAR_2=Hobby"), QStringLiteral("NUMBER_1=Shoe size"),
             QStringLiteral("DATE_3=Hired")});
    auto panel = panelFor(QStringLiteral("PERSONNEL"));
    panel->show();
    panel->LoadRecord(7);
    ModalDriver::type(panel.get(), QStringLiteral("USER_DEF_CHAR_2"), QStringLiteral("Chess"));
    ModalDriver::type(panel.get(), QStringLiteral("USER_DEF_NUMBER_1"), QStringLiteral("10.5"));
    auto* hired = panel->findChild<QDateTimeEdit*>(QStringLiteral("USER_DEF_DATE_3"));
    // The focus is put in the picker and the test does not move it itself before loading record 8,
    // so on that path the date has to be stored while its control is still the one being edited.
    hired->setFocus();
    hired->setDateTime(QDateTime(QDate(2019, 4, 1), QTime(0, 0)));
    if (byButton)
        ModalDriver::click(panel.get(), QStringLiteral("sbSaveChanges"));
    else
        panel->LoadRecord(8);
    // Asks for record 7 even when the panel has moved on to 8, so values stored under the wrong
    // record would not be found.
    QCOMPARE(test::rowsAsText(fixture.tdb->db(),
                              QStringLiteral("SELECT USER_DEF_CHAR_2, USER_DEF_NUMBER_1, "
                                             "CAST(USER_DEF_DATE_3 AS DATE) FROM USER_DEF_FIELDS "
                                             "WHERE TABLE_ID = 7")),
             QStringList{QStringLiteral("Chess|10.5|2019-04-01")});
    // Saving must be silent, by the button and by moving to the next record alike.
    QCOMPARE(fixture.answers->shown().size(), 0);
}

void UserDefinedPanelTest::cancelDropsTheTypedValues()
{
    addType(1, QStringLiteral("PERSONNEL"), {QStringLiteral("CHAR_1=Hobby")});
    auto panel = panelFor(QStringLiteral("PERSONNEL"));
    panel->show();
    panel->LoadRecord(7);
    ModalDriver::type(panel.get(), QStringLiteral("USER_DEF_CHAR_1"), QStringLiteral("Chess"));
    ModalDriver::click(panel.get(), QStringLiteral("sbCancelChanges"));
    // The box goes back to the stored value, and since the record was just made, that value is
    // null and shows as an empty text.
    QCOMPARE(panel->findChild<QLineEdit*>(QStringLiteral("USER_DEF_CHAR_1"))->text(), QString());
    // Loading another record stores whatever is still pending, so a Chess that was only removed
    // from the box would reach the table here. The null below shows that it was really dropped.
    panel->LoadRecord(8);
    QCOMPARE(
        test::rowsAsText(fixture.tdb->db(), QStringLiteral("SELECT USER_DEF_CHAR_1 FROM "
                                                           "USER_DEF_FIELDS WHERE TABLE_ID = 7")),
        QStringList{QStringLiteral("null")});
}

void UserDefinedPanelTest::editLabelFieldsRebuildsTheControls()
{
    addType(1, QStringLiteral("PERSONNEL"), {QStringLiteral("CHAR_1=Hobby")});
    auto panel = panelFor(QStringLiteral("PERSONNEL"));
    // Without this the button clicked below would stay hidden.
    panel->SetEditLabels(true);
    panel->show();
    panel->LoadRecord(7);
    ModalDriver::type(panel.get(), QStringLiteral("USER_DEF_CHAR_1"), QStringLiteral("Chess"));
    QString caption;
    // Set before the click on sbEditLabels, because the label window opens inside that click and
    // is filled and closed from here.
    ModalDriver::onNextModal([&](QWidget* window) {
        caption = window->windowTitle();
        ModalDriver::type(window, QStringLiteral("dbeDate1"), QStringLiteral("Hired"));
        ModalDriver::click(window, QStringLiteral("bbOK"));
    });
    ModalDriver::click(panel.get(), QStringLiteral("sbEditLabels"));
    QCOMPARE(caption, QStringLiteral("User Defined Field Labels-PERSONNEL"));
    // A lone group fills the whole area; with a date label added the area is split, so the text
    // group is now 136 high and the date group starts at 162. The panel has to lay itself out
    // again without another LoadRecord by the caller.
    QCOMPARE(groupsShown(*panel), QStringList({QStringLiteral("gbTextFields 0,24 398x136"),
                                               QStringLiteral("gbDateFields 0,162 398x136")}));
    QVERIFY(panel->findChild<QDateTimeEdit*>(QStringLiteral("USER_DEF_DATE_1")));
    // What was typed before the label window opened was stored, and is still shown.
    QCOMPARE(
        test::rowsAsText(fixture.tdb->db(), QStringLiteral("SELECT USER_DEF_CHAR_1 FROM "
                                                           "USER_DEF_FIELDS WHERE TABLE_ID = 7")),
        QStringList{QStringLiteral("Chess")});
    // The controls are built anew, so the text has to come back from the stored record and not
    // from the old box.
    QCOMPARE(panel->findChild<QLineEdit*>(QStringLiteral("USER_DEF_CHAR_1"))->text(),
             QStringLiteral("Chess"));
}

// The class with Q_OBJECT lives in this .cpp, so its moc output is included after it.
FIRE_TEST_MAIN(UserDefinedPanelTest)
#include "tst_userdefinedpanel.moc"
