// Controls bound to dataset fields: what they show, how typing reaches the field, and the
// required-field check of a window.
#include "platform/data/ClientDataSet.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Binder.h"
#include "platform/ui/FireApplication.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RequiredFields.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"

#include <functional>
#include <memory>
#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace fire;

namespace {

using test::TestRows;

// Two firefighters, the second with most fields null, and the status code table.
struct Crew {
    // Declared before the people, whose lookup field keeps a pointer to it, so that it is
    // destroyed after them.
    ClientDataSet statuses;
    ClientDataSet people;
    // Holds the address of the people dataset in this object; a copied Crew would not have a
    // source of its own.
    DataSource source{&people};

    // Defines the fields, creates the dataset from them and only then adds rows. The status codes
    // come first because the lookup field and the status combo box draw on them.
    Crew()
    {
        TestRows::makeStatusCodes(statuses);

        people.addField(QStringLiteral("LASTNAME"), FieldType::VarChar, 30).displayLabel =
            QStringLiteral("Last Name");
        // The brackets, blank and dash belong to the stored value, as the first row's "(555)
        // 123-4567" shows, so a typed number must reach the field with them.
        people.addField(QStringLiteral("PHONE"), FieldType::VarChar, 14).editMask =
            QStringLiteral("(999) 000-0000");
        people.addField(QStringLiteral("STATE"), FieldType::VarChar, 2);
        people.addField(QStringLiteral("RANK"), FieldType::VarChar, 20);
        people.addField(QStringLiteral("STATUS"), FieldType::VarChar, 1);
        people.addField(QStringLiteral("ACTIVE"), FieldType::VarChar, 1);
        people.addField(QStringLiteral("HIRED"), FieldType::Date);
        people.addField(QStringLiteral("NOTES"), FieldType::TextBlob);
        people.addField(QStringLiteral("REMARKS"), FieldType::TextBlob);
        // STATUSNAME is derived: it takes the row's STATUS, finds that CODE among the statuses and
        // gives its DESCRIPTION, so "A" reads as "Active". It has no value of its own to type
        // into.
        people.addLookupField(QStringLiteral("STATUSNAME"), QStringLiteral("STATUS"), &statuses,
                              QStringLiteral("CODE"), QStringLiteral("DESCRIPTION"));
        people.createDataSet();
        const QStringList fields{
            QStringLiteral("LASTNAME"), QStringLiteral("PHONE"),  QStringLiteral("STATE"),
            QStringLiteral("RANK"),     QStringLiteral("STATUS"), QStringLiteral("ACTIVE"),
            QStringLiteral("HIRED"),    QStringLiteral("NOTES"),  QStringLiteral("REMARKS")};
        TestRows::add(people, fields,
                      {QStringLiteral("Smith"), QStringLiteral("(555) 123-4567"),
                       QStringLiteral("MA"), QStringLiteral("Captain"), QStringLiteral("A"),
                       QStringLiteral("Y"), QDate(2021, 3, 4), QStringLiteral("Probationary"),
                       QStringLiteral("<b>Lead</b> driver")});
        // The nulls here are the phone, the hiring date and both texts, which gives the masked
        // edit, the date picker and the text controls an empty value to show.
        TestRows::add(people, fields,
                      {QStringLiteral("Jones"), QVariant(), QStringLiteral("NH"),
                       QStringLiteral("Lieutenant"), QStringLiteral("I"), QStringLiteral("N"),
                       QVariant(), QVariant(), QVariant()});
        // Makes the two rows the starting state. Without it they would still count as pending
        // inserts, and the tests could not tell a row modified by typing from a new one.
        people.commitUpdates();
        people.first();
    }

    // Reads the row under the cursor, so a test that has moved on gets the other person's value.
    QVariant value(const QString& field) const { return people.fieldByName(field).value(); }
};

// A window with one control of each kind bound to the crew, and one unbound edit.
struct CrewForm {
    // Comes before the controls because their initialisers use its address as parent; the window
    // also deletes them.
    QWidget window;
    // Bound to nothing: tests move the focus here to leave a bound control without touching
    // another field.
    QLineEdit* other = new QLineEdit(&window);
    QLineEdit* dbeLastName = new QLineEdit(&window);
    QLineEdit* dbePhone = new QLineEdit(&window);
    QComboBox* cbState = new QComboBox(&window);
    QComboBox* cbRank = new QComboBox(&window);
    QComboBox* lcbStatus = new QComboBox(&window);
    QCheckBox* chkActive = new QCheckBox(&window);
    QDateEdit* dtpHired = new QDateEdit(&window);
    QPlainTextEdit* mmoNotes = new QPlainTextEdit(&window);
    QTextEdit* reRemarks = new QTextEdit(&window);

    explicit CrewForm(Crew& crew)
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w :
             std::initializer_list<QWidget*>{other, dbeLastName, dbePhone, cbState, cbRank,
                                             lcbStatus, chkActive, dtpHired, mmoNotes, reRemarks})
            layout->addWidget(w);
        // The data tables name controls by text, and control() finds them through these object
        // names.
        dbeLastName->setObjectName(QStringLiteral("dbeLastName"));
        dbePhone->setObjectName(QStringLiteral("dbePhone"));
        cbState->setObjectName(QStringLiteral("cbState"));
        cbRank->setObjectName(QStringLiteral("cbRank"));
        lcbStatus->setObjectName(QStringLiteral("lcbStatus"));
        chkActive->setObjectName(QStringLiteral("chkActive"));
        dtpHired->setObjectName(QStringLiteral("dtpHired"));
        mmoNotes->setObjectName(QStringLiteral("mmoNotes"));
        reRemarks->setObjectName(QStringLiteral("reRemarks"));
        cbState->addItems({QStringLiteral("MA"), QStringLiteral("NH"), QStringLiteral("VT")});
        // Editable, so a rank outside the list can be typed; the state combo box stays fixed and
        // changes only by choosing an entry.
        cbRank->setEditable(true);
        cbRank->addItems({QStringLiteral("Captain"), QStringLiteral("Lieutenant")});
        // Fixes the text the tests compare, such as "03/04/2021", which would otherwise depend on
        // the locale of the machine.
        dtpHired->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));

        DataSource* source = &crew.source;
        Binder::bind(dbeLastName, source, QStringLiteral("LASTNAME"));
        Binder::bind(dbePhone, source, QStringLiteral("PHONE"));
        Binder::bind(cbState, source, QStringLiteral("STATE"));
        Binder::bind(cbRank, source, QStringLiteral("RANK"));
        // The lookup list names a dataset, the field whose value is stored and the field that is
        // shown: the row keeps "I" while the combo box displays "Inactive".
        Binder::bind(
            lcbStatus, source, QStringLiteral("STATUS"),
            LookupList{&crew.statuses, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
        Binder::bind(chkActive, source, QStringLiteral("ACTIVE"), QStringLiteral("Y"),
                     QStringLiteral("N"));
        Binder::bind(dtpHired, source, QStringLiteral("HIRED"));
        Binder::bind(mmoNotes, source, QStringLiteral("NOTES"));
        Binder::bind(reRemarks, source, QStringLiteral("REMARKS"));
    }

    // Returns null for a name no control has, so a name in a data table must match one set in the
    // constructor.
    QWidget* control(const QString& name) { return window.findChild<QWidget*>(name); }
};

// Reduces each kind of control to one text so that a single test body can serve them all. A check
// box gives "checked" or "unchecked", rich text loses its formatting, and a control of another
// kind gives an empty text.
QString shownText(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return box->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    // A blank picker may still hold blanks; trimming lets the tests compare it with an empty text.
    // QDateEdit derives from QDateTimeEdit, so the cast finds it.
    if (auto* edit = qobject_cast<QDateTimeEdit*>(control))
        return edit->text().trimmed();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        return edit->toPlainText();
    if (auto* edit = qobject_cast<QTextEdit*>(control))
        return edit->toPlainText();
    return QString();
}

// Selects everything in the control and types over it; no keys: deletes it.
void typeOver(QWidget* control, const QString& keys)
{
    // Real focus is needed because several tests check what happens when the control loses it
    // afterwards.
    control->setFocus();
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    // The selection alone changes nothing: typed keys replace it, but an empty text would send no
    // key at all, so Delete has to clear it.
    if (keys.isEmpty())
        QTest::keyClick(control, Qt::Key_Delete);
    else
        QTest::keyClicks(control, keys);
}

using Action = std::function<void(QWidget*)>;
using Setup = std::function<void(Crew&, QLineEdit&)>;

// Asks for the role the label really draws its text with, so the result is the visible colour even
// if the label uses another role.
QColor colorOf(const QLabel* label)
{
    return label->palette().color(label->foregroundRole());
}

// Required entries on tab pages: last name on the first page, phone and badge on two pages
// of a tab widget inside the second page.
struct RequiredForm {
    QWidget window;
    QTabWidget* outer = new QTabWidget(&window);
    // Created without a parent; adding it to the outer tab widget hands over its ownership.
    QTabWidget* inner = new QTabWidget;
    QLabel* lblLastName = new QLabel(QStringLiteral("Last Name"));
    QLineEdit* dbeLastName = new QLineEdit;
    QLabel* lblPhone = new QLabel(QStringLiteral("Phone"));
    QLineEdit* dbePhone = new QLineEdit;
    QLabel* lblBadge = new QLabel(QStringLiteral("Badge"));
    QLineEdit* edtBadge = new QLineEdit;
    RequiredFields required;

    // Builds the pages, binds last name and phone, and leaves the badge unbound, so the check has
    // to cope with plain edits as well. On both levels the first tab has index 0, so the badge
    // sits on outer page 1 and inner page 1.
    explicit RequiredForm(Crew& crew)
    {
        (new QVBoxLayout(&window))->addWidget(outer);
        outer->addTab(page({lblLastName, dbeLastName}), QStringLiteral("General"));
        outer->addTab(inner, QStringLiteral("Details"));
        inner->addTab(page({lblPhone, dbePhone}), QStringLiteral("Phones"));
        inner->addTab(page({lblBadge, edtBadge}), QStringLiteral("Badge"));
        Binder::bind(dbeLastName, &crew.source, QStringLiteral("LASTNAME"));
        Binder::bind(dbePhone, &crew.source, QStringLiteral("PHONE"));
        // The order of these calls is the order of the check, which stops at the first empty
        // entry.
        required.add(lblLastName, dbeLastName, QStringLiteral("Last Name"));
        // The fourth argument replaces the standard message, which would read "Phone is a required
        // field."
        required.add(lblPhone, dbePhone, QStringLiteral("Phone"),
                     QStringLiteral("Enter the phone number."));
        required.add(lblBadge, edtBadge, QStringLiteral("Badge"));
    }

    // Adding a widget to the layout makes it a child of the page, and addTab then makes the page a
    // child of the tab widget, so nothing here needs deleting by hand.
    static QWidget* page(std::initializer_list<QWidget*> widgets)
    {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        for (QWidget* w : widgets)
            layout->addWidget(w);
        return page;
    }

    // Has the same order as controls() and as the entries of the check: 0 last name, 1 phone, 2
    // badge. The "failing" column of the test data indexes both lists.
    QList<QLabel*> labels() const { return {lblLastName, lblPhone, lblBadge}; }
    QList<QWidget*> controls() const { return {dbeLastName, dbePhone, edtBadge}; }
};

// Focus changes reach the controls only in an active window, and activation is asynchronous, so
// the tests wait for it. A false result means the window did not become active in time.
bool showAndActivate(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

// Each test starts with a new Crew and an active CrewForm on Smith's row. The tests type, click or
// move the cursor, then compare three things: the control, the field and the state of the dataset.
class DataBindingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsShowTheCurrentRowWithoutEditing_data();
    void controlsShowTheCurrentRowWithoutEditing();
    void typedTextIsWrittenWhenThePostAsksForIt_data();
    void typedTextIsWrittenWhenThePostAsksForIt();
    void editingFinishedWritesTheField_data();
    void editingFinishedWritesTheField();
    void refusedTextIsToldOncePerEdit();
    void cancelShowsTheRowAgain_data();
    void cancelShowsTheRowAgain();
    void withoutAutoEditControlsWaitForEdit();
    void readOnlyWhenTheFieldCannotBeChanged_data();
    void readOnlyWhenTheFieldCannotBeChanged();
    void fieldAssignedByCodeIsShown();
    void typingIntoAnEmptyDatasetKeepsTheFirstKey();
    void lookupComboStoresTheCodeAndShowsTheDescription();
    void lookupComboWithSeveralListFields();
    void checkBoxStoresItsValues_data();
    void checkBoxStoresItsValues();
    void tristateCheckBoxStoresItsThirdStateAsNull_data();
    void tristateCheckBoxStoresItsThirdStateAsNull();
    void datePickerReadsTwoDigitYears_data();
    void datePickerReadsTwoDigitYears();
    void nullDateIsBlankAndAnEmptiedPickerWritesNull();
    void textEditHoldsRichOrPlainText_data();
    void textEditHoldsRichOrPlainText();
    void queryWritesWhatWasTypedOrLeavesTheDatabase_data();
    void queryWritesWhatWasTypedOrLeavesTheDatabase();

    void requiredCheckStopsAtTheFirstEmptyEntry_data();
    void requiredCheckStopsAtTheFirstEmptyEntry();
    void requiredLabelsFollowTheLatestCheck();
    void requiredCheckCountsTextNotYetWritten();

private:
    // Declared before the form, which is bound to its data source; destruction runs the other way
    // round.
    std::unique_ptr<Crew> crew;
    std::unique_ptr<CrewForm> form;
};

void DataBindingTest::init()
{
    crew = std::make_unique<Crew>();
    form = std::make_unique<CrewForm>(*crew);
    QVERIFY(showAndActivate(form->window));
}

void DataBindingTest::cleanup()
{
    // The controls go while the datasets they are bound to still exist.
    form.reset();
    crew.reset();
}

void DataBindingTest::controlsShowTheCurrentRowWithoutEditing_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("line edit") << "dbeLastName"
                               << "Smith"
                               << "Jones";
    // QLineEdit leaves unfilled places out of the text of a masked edit, so only the mask's own
    // characters remain. Such a control is therefore never empty by its text, even for a null.
    QTest::newRow("masked edit, null as the mask's literals") << "dbePhone"
                                                              << "(555) 123-4567"
                                                              << "() -";
    QTest::newRow("fixed combo box") << "cbState"
                                     << "MA"
                                     << "NH";
    QTest::newRow("editable combo box") << "cbRank"
                                        << "Captain"
                                        << "Lieutenant";
    QTest::newRow("lookup combo box") << "lcbStatus"
                                      << "Active"
                                      << "Inactive";
    QTest::newRow("check box") << "chkActive"
                               << "checked"
                               << "unchecked";
    QTest::newRow("date picker, null blank") << "dtpHired"
                                             << "03/04/2021"
                                             << "";
    QTest::newRow("plain text") << "mmoNotes"
                                << "Probationary"
                                << "";
    QTest::newRow("rich text") << "reRemarks"
                               << "Lead driver"
                               << "";
}

void DataBindingTest::controlsShowTheCurrentRowWithoutEditing()
{
    QFETCH(QString, control);
    QFETCH(QString, first);
    QFETCH(QString, second);

    QWidget* widget = form->control(control);
    DataSet& people = crew->people;
    QCOMPARE(shownText(widget), first);
    // Moves to Jones and back, so each control must also replace what it showed before, including
    // with nothing where the field is null.
    people.next();
    QCOMPARE(shownText(widget), second);
    // Filling a control raises its change signals just as typing does; that must not put the
    // dataset into editing.
    QCOMPARE(people.state(), DataSetState::Browse);
    people.prior();
    QCOMPARE(shownText(widget), first);
    // Rows removed: the row the cursor lands on.
    people.last();
    // Jones is the last row, so removing it leaves the cursor on Smith.
    people.remove();
    QCOMPARE(shownText(widget), first);
    QCOMPARE(people.state(), DataSetState::Browse);
}

void DataBindingTest::typedTextIsWrittenWhenThePostAsksForIt_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("line edit") << "dbeLastName" << 0 << "Brown"
                               << "LASTNAME" << QVariant(QStringLiteral("Brown"));
    // An emptied control writes null, not an empty text.
    QTest::newRow("line edit emptied: null") << "dbeLastName" << 0 << ""
                                             << "LASTNAME" << QVariant();
    // Starts from Jones's null phone: the ten digits fill the places of the mask, giving "(617)
    // 555-0100".
    QTest::newRow("masked edit keeps the literals")
        << "dbePhone" << 1 << "6175550100"
        << "PHONE" << QVariant(QStringLiteral("(617) 555-0100"));
    // The literals left in the mask do not count as content, so this writes null and not "() -".
    QTest::newRow("masked edit emptied: null") << "dbePhone" << 0 << ""
                                               << "PHONE" << QVariant();
    // "Chief" is not in the combo box's list, so the typed text must count and not the chosen
    // entry.
    QTest::newRow("editable combo box") << "cbRank" << 0 << "Chief"
                                        << "RANK" << QVariant(QStringLiteral("Chief"));
    QTest::newRow("plain text") << "mmoNotes" << 1 << "Veteran"
                                << "NOTES" << QVariant(QStringLiteral("Veteran"));
}

void DataBindingTest::typedTextIsWrittenWhenThePostAsksForIt()
{
    QFETCH(QString, control);
    QFETCH(int, row);
    QFETCH(QString, keys);
    QFETCH(QString, field);
    QFETCH(QVariant, value);

    DataSet& people = crew->people;
    // Rows are numbered from 0: 0 is Smith, 1 is Jones.
    people.setRecNo(row);
    typeOver(form->control(control), keys);
    // The first key starts the editing, since the data source lets controls do so by default.
    QCOMPARE(people.state(), DataSetState::Edit);

    // Focus stays in the control: the post itself asks for the text.
    people.post();
    QCOMPARE(people.state(), DataSetState::Browse);
    QCOMPARE(crew->value(field), value);
    // The row existed before, so it counts as modified; the rows were committed during setup to
    // make this visible.
    QCOMPARE(people.updateStatus(), UpdateStatus::Modified);
}

void DataBindingTest::editingFinishedWritesTheField_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("pressReturn");
    QTest::addColumn<QString>("field");

    QTest::newRow("line edit, focus leaves") << "dbeLastName" << false << "LASTNAME";
    QTest::newRow("line edit, Return") << "dbeLastName" << true << "LASTNAME";
    QTest::newRow("editable combo box, focus leaves") << "cbRank" << false << "RANK";
    // Only leaving is tried for the plain text, because Return adds a line there instead of
    // finishing the entry.
    QTest::newRow("plain text, focus leaves") << "mmoNotes" << false << "NOTES";
}

void DataBindingTest::editingFinishedWritesTheField()
{
    QFETCH(QString, control);
    QFETCH(bool, pressReturn);
    QFETCH(QString, field);

    QWidget* widget = form->control(control);
    typeOver(widget, QStringLiteral("Typed"));
    if (pressReturn)
        QTest::keyClick(widget, Qt::Key_Return);
    else
        form->other->setFocus();

    QCOMPARE(crew->value(field), QVariant(QStringLiteral("Typed")));
    // Finishing a control writes its field but does not post the row.
    QCOMPARE(crew->people.state(), DataSetState::Edit);
}

void DataBindingTest::refusedTextIsToldOncePerEdit()
{
    // Leaving an edit used to finish its editing twice (the focus and editingFinished), and a
    // refused text gave two error boxes.
    crew->people.fieldByName(QStringLiteral("LASTNAME")).onValidate = [](Field&,
                                                                         const QVariant& v) {
        if (v.toString() == QLatin1String("Bad"))
            throw std::runtime_error("refused");
    };
    // Takes the place of the user while the scope lasts: messages are recorded in shown() instead
    // of waiting for a click, which lets the test count them.
    ScriptedAnswerer answerer;
    ScopedAnswerer scope(answerer);
    typeOver(form->dbeLastName, QStringLiteral("Bad"));
    // Return judges the text and reports it; the focus change that follows finishes the same
    // unchanged text a second time and must stay silent.
    QTest::keyClick(form->dbeLastName, Qt::Key_Return);
    form->other->setFocus();
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(crew->value(QStringLiteral("LASTNAME")), QVariant(QStringLiteral("Smith")));

    // Typed again, the text is judged again.
    typeOver(form->dbeLastName, QStringLiteral("Bad"));
    form->other->setFocus();
    QCOMPARE(answerer.shown().size(), 2);
    typeOver(form->dbeLastName, QStringLiteral("Good"));
    form->other->setFocus();
    // The accepted text adds no message, so the count stays at two.
    QCOMPARE(answerer.shown().size(), 2);
    QCOMPARE(crew->value(QStringLiteral("LASTNAME")), QVariant(QStringLiteral("Good")));
}

void DataBindingTest::cancelShowsTheRowAgain_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Action>("change");
    QTest::addColumn<QString>("shown");

    // Digits serve every control this is used with: the line edit and plain text take them as they
    // are, and the phone mask accepts nothing else in its places.
    const Action type = [](QWidget* w) { typeOver(w, QStringLiteral("121299")); };
    // Down chooses the next entry, from "MA" to "NH" or from "Active" to "Inactive", which counts
    // as a change at once.
    const Action down = [](QWidget* w) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Down);
    };
    const Action click = [](QWidget* w) { static_cast<QCheckBox*>(w)->click(); };

    QTest::newRow("line edit") << "dbeLastName" << type << "Smith";
    QTest::newRow("masked edit") << "dbePhone" << type << "(555) 123-4567";
    QTest::newRow("fixed combo box") << "cbState" << down << "MA";
    QTest::newRow("lookup combo box") << "lcbStatus" << down << "Active";
    QTest::newRow("check box") << "chkActive" << click << "checked";
    QTest::newRow("plain text") << "mmoNotes" << type << "Probationary";
    // In MM/dd/yyyy these keys give month 12, day 25 and the single year digit 4. The date is not
    // complete when the cancel comes, and the half-typed text must still give way to the row's
    // date.
    QTest::newRow("date picker, typing unfinished") << "dtpHired" << Action([](QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w, QStringLiteral("12254"));
    }) << "03/04/2021";
}

void DataBindingTest::cancelShowsTheRowAgain()
{
    QFETCH(QString, control);
    QFETCH(Action, change);
    QFETCH(QString, shown);

    QWidget* widget = form->control(control);
    change(widget);
    QVERIFY(crew->people.isEditing());
    // Proves that the change was visible, so the comparison after the cancel cannot pass on a
    // control that never changed.
    QVERIFY(shownText(widget) != shown);

    crew->people.cancel();
    QCOMPARE(shownText(widget), shown);
    QCOMPARE(crew->people.state(), DataSetState::Browse);
    // A cancelled edit must not leave the row marked as changed.
    QVERIFY(!crew->people.updatesPending());
}

// Tries an edit, a check box and a combo box in turn, as each has its own way of refusing input.
// The dataset must still be browsing after all three.
void DataBindingTest::withoutAutoEditControlsWaitForEdit()
{
    DataSet& people = crew->people;
    crew->source.autoEdit = false;
    // The expected values from here on are those of Jones: inactive, in "NH".
    people.next();
    QVERIFY(form->dbeLastName->isReadOnly());
    typeOver(form->dbeLastName, QStringLiteral("Brown"));
    QCOMPARE(form->dbeLastName->text(), QStringLiteral("Jones"));
    form->chkActive->click();
    QVERIFY(!form->chkActive->isChecked());
    form->cbState->setFocus();
    QTest::keyClick(form->cbState, Qt::Key_Down);
    QCOMPARE(form->cbState->currentText(), QStringLiteral("NH"));
    QCOMPARE(people.state(), DataSetState::Browse);

    // Once the program starts the editing itself, the same control accepts typing without autoEdit
    // being switched on.
    people.edit();
    QVERIFY(!form->dbeLastName->isReadOnly());
    typeOver(form->dbeLastName, QStringLiteral("Brown"));
    people.post();
    QCOMPARE(crew->value(QStringLiteral("LASTNAME")), QVariant(QStringLiteral("Brown")));
}

void DataBindingTest::readOnlyWhenTheFieldCannotBeChanged_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("readOnly");

    // The setups run after this function has returned, so they capture this helper by value; a
    // reference would dangle.
    const auto bind = [](Crew& rows, QLineEdit& edit, const QString& field) {
        Binder::bind(&edit, &rows.source, field);
    };
    QTest::newRow("data field") << Setup([=](Crew& c, QLineEdit& e) { bind(c, e, "LASTNAME"); })
                                << false;
    // Closing comes after the binding here, so the control has to follow the dataset and not only
    // look at it once.
    QTest::newRow("closed dataset") << Setup([=](Crew& c, QLineEdit& e) {
        bind(c, e, "LASTNAME");
        c.people.close();
    }) << true;
    QTest::newRow("opened again") << Setup([=](Crew& c, QLineEdit& e) {
        c.people.close();
        bind(c, e, "LASTNAME");
        c.people.open();
    }) << false;
    QTest::newRow("read-only field") << Setup([=](Crew& c, QLineEdit& e) {
        c.people.fieldByName("LASTNAME").readOnly = true;
        bind(c, e, "LASTNAME");
    }) << true;
    QTest::newRow("lookup field") << Setup([=](Crew& c, QLineEdit& e) { bind(c, e, "STATUSNAME"); })
                                  << true;
    // A name the dataset lacks must leave a read-only control, not raise an error.
    QTest::newRow("no such field")
        << Setup([=](Crew& c, QLineEdit& e) { bind(c, e, "NOSUCH"); }) << true;
    // The window's own setting has to survive a second binding and a move of the cursor, although
    // the field itself could be changed.
    QTest::newRow("made read-only by its window, bound again") << Setup([=](Crew& c, QLineEdit& e) {
        e.setReadOnly(true);
        bind(c, e, "LASTNAME");
        bind(c, e, "LASTNAME");
        c.people.next();
    }) << true;
    // The counterpart of the case before: here the control is read-only only because the dataset
    // was closed. The second binding must not mistake that for the window's wish, or the edit
    // would stay locked after the open.
    QTest::newRow("bound again while the dataset was closed") << Setup([=](Crew& c, QLineEdit& e) {
        c.people.close();
        bind(c, e, "LASTNAME");
        bind(c, e, "LASTNAME");
        c.people.open();
    }) << false;
}

void DataBindingTest::readOnlyWhenTheFieldCannotBeChanged()
{
    QFETCH(Setup, setup);

    QLineEdit edit;
    setup(*crew, edit);
    // QTEST compares with the "readOnly" column of the current data row, which is why only the
    // setup is fetched above.
    QTEST(edit.isReadOnly(), "readOnly");
}

void DataBindingTest::fieldAssignedByCodeIsShown()
{
    DataSet& people = crew->people;
    // Leaves text in the control that has not reached the field, since the focus does not move.
    typeOver(form->dbeLastName, QStringLiteral("Typed"));

    // Another field's change leaves the typed text alone.
    people.fieldByName(QStringLiteral("STATE")).setValue(QStringLiteral("VT"));
    QCOMPARE(form->cbState->currentText(), QStringLiteral("VT"));
    QCOMPARE(form->dbeLastName->text(), QStringLiteral("Typed"));

    // Code assigning the field itself wins over the typed text.
    people.fieldByName(QStringLiteral("LASTNAME")).setValue(QStringLiteral("Code"));
    QCOMPARE(form->dbeLastName->text(), QStringLiteral("Code"));
    // The post asks the controls for unwritten text; the replaced "Typed" must not come back over
    // the value from the code.
    people.post();
    QCOMPARE(crew->value(QStringLiteral("LASTNAME")), QVariant(QStringLiteral("Code")));
    QCOMPARE(crew->value(QStringLiteral("STATE")), QVariant(QStringLiteral("VT")));
}

void DataBindingTest::typingIntoAnEmptyDatasetKeepsTheFirstKey()
{
    // Editing an empty dataset appends a row; the key that started it must not be lost.
    DataSet& people = crew->people;
    // Removes both rows from the first on, so that there is no row left to edit.
    people.first();
    people.remove();
    people.remove();
    QVERIFY(people.isEmpty());
    // The "H" makes the dataset append a row, and showing that new, empty row would clear the
    // edit. If the key were lost, the field would end as "art".
    typeOver(form->dbeLastName, QStringLiteral("Hart"));
    QCOMPARE(people.state(), DataSetState::Insert);
    people.post();
    QCOMPARE(people.recordCount(), 1);
    QCOMPARE(crew->value(QStringLiteral("LASTNAME")), QVariant(QStringLiteral("Hart")));
}

void DataBindingTest::lookupComboStoresTheCodeAndShowsTheDescription()
{
    DataSet& people = crew->people;
    QComboBox* combo = form->lcbStatus;
    QCOMPARE(combo->count(), 2);
    combo->setFocus();
    // A choice is written at once; unlike typed text it does not wait for the focus to leave or
    // for the post.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("Inactive"));
    QCOMPARE(crew->value(QStringLiteral("STATUS")), QVariant(QStringLiteral("I")));
    QCOMPARE(people.state(), DataSetState::Edit);
    people.post();

    // The list follows its dataset; the shown entry stays the row's.
    TestRows::add(crew->statuses, {QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")},
                  {QStringLiteral("R"), QStringLiteral("Retired")});
    // The new status arrives while the combo box is in use, so refilling the list must find the
    // row's entry again.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), QStringLiteral("Inactive"));

    // A code the list lacks shows nothing.
    people.edit();
    people.fieldByName(QStringLiteral("STATUS")).setValue(QStringLiteral("Z"));
    // Keeping the previous entry would display "Inactive" for a row that holds "Z".
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(combo->currentText(), QString());
}

void DataBindingTest::lookupComboWithSeveralListFields()
{
    QComboBox* combo = form->lcbStatus;
    // Binds a combo box that the form has already bound, so the new list has to replace the old
    // one. The last argument counts the list fields from 0: 1 shows DESCRIPTION, where 0 would
    // show "A".
    Binder::bind(
        combo, &crew->source, QStringLiteral("STATUS"),
        LookupList{&crew->statuses, QStringLiteral("CODE"), QStringLiteral("CODE;DESCRIPTION"), 1});
    // Several list fields need columns, so the popup becomes a table.
    QVERIFY(qobject_cast<QTableView*>(combo->view()));
    QCOMPARE(combo->model()->columnCount(), 2);
    QCOMPARE(combo->currentText(), QStringLiteral("Active"));

    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QStringLiteral("Inactive"));
    QCOMPARE(crew->value(QStringLiteral("STATUS")), QVariant(QStringLiteral("I")));
}

void DataBindingTest::checkBoxStoresItsValues_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("checkedValue");
    QTest::addColumn<QVariant>("uncheckedValue");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("checked");

    // The field type travels through the data table as an int and is cast back in the test.
    const int text = int(FieldType::VarChar);
    QTest::newRow("Y/N, checked") << text << QVariant("Y") << QVariant("N") << QVariant("Y")
                                  << true;
    QTest::newRow("Y/N, unchecked")
        << text << QVariant("Y") << QVariant("N") << QVariant("N") << false;
    // The stored "true" differs from "True" only in case and must still show as checked.
    QTest::newRow("True/False in any case")
        << text << QVariant("True") << QVariant("False") << QVariant("true") << true;
    QTest::newRow("1/0 in an integer field")
        << int(FieldType::Integer) << QVariant(1) << QVariant(0) << QVariant(0) << false;
    QTest::newRow("boolean field")
        << int(FieldType::Boolean) << QVariant(true) << QVariant(false) << QVariant(true) << true;
    QTest::newRow("null shows unchecked")
        << text << QVariant("Y") << QVariant("N") << QVariant() << false;
}

void DataBindingTest::checkBoxStoresItsValues()
{
    QFETCH(int, type);
    QFETCH(QVariant, checkedValue);
    QFETCH(QVariant, uncheckedValue);
    QFETCH(QVariant, stored);
    QFETCH(bool, checked);

    ClientDataSet flags;
    // Five characters are just enough for "False", the longest value in the table.
    flags.addField(QStringLiteral("FLAG"), FieldType(type), 5);
    flags.createDataSet();
    TestRows::add(flags, {QStringLiteral("FLAG")}, {stored});
    DataSource source(&flags);
    QCheckBox box;
    Binder::bind(&box, &source, QStringLiteral("FLAG"), checkedValue, uncheckedValue);
    QCOMPARE(box.isChecked(), checked);

    Field& flag = flags.fieldByName(QStringLiteral("FLAG"));
    box.click();
    QCOMPARE(flags.state(), DataSetState::Edit);
    // The expected value passes through the field's own conversion, so that 1 for an integer field
    // or "Y" for a text field is compared in the type the field stores.
    QCOMPARE(flag.value(), flag.coerce(checked ? uncheckedValue : checkedValue));
    box.click();
    // Two clicks restore the shown state, not always the stored value: a null shows unchecked,
    // goes to "Y" and then ends as "N".
    QCOMPARE(flag.value(), flag.coerce(checked ? checkedValue : uncheckedValue));
}

void DataBindingTest::tristateCheckBoxStoresItsThirdStateAsNull_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QVariant>("afterClick");
    // A click moves on: unchecked, third state, checked, unchecked.
    QTest::newRow("yes") << QVariant(1) << int(Qt::Checked) << QVariant(2);
    // The empty QVariant stands for null, the value of the third state, which follows unchecked in
    // the order of clicks.
    QTest::newRow("no") << QVariant(2) << int(Qt::Unchecked) << QVariant();
    QTest::newRow("undetermined") << QVariant() << int(Qt::PartiallyChecked) << QVariant(1);
}

void DataBindingTest::tristateCheckBoxStoresItsThirdStateAsNull()
{
    QFETCH(QVariant, stored);
    QFETCH(int, shown);
    QFETCH(QVariant, afterClick);

    ClientDataSet flags;
    flags.addField(QStringLiteral("FLAG"), FieldType::SmallInt, 0);
    flags.createDataSet();
    TestRows::add(flags, {QStringLiteral("FLAG")}, {stored});
    DataSource source(&flags);
    QCheckBox box;
    // The box has three states before it is bound, since a null shows as unchecked in a box with
    // two.
    box.setTristate(true);
    // The values need not be 1 and 0: here 1 is checked and 2 is unchecked, and null is left for
    // the undetermined state.
    Binder::bind(&box, &source, QStringLiteral("FLAG"), 1, 2);
    QCOMPARE(int(box.checkState()), shown);

    box.click();
    const Field& flag = flags.fieldByName(QStringLiteral("FLAG"));
    // Null is compared on its own, because as an integer it could not be told from a number.
    QCOMPARE(flag.isNull(), afterClick.isNull());
    if (!afterClick.isNull())
        QCOMPARE(flag.asInteger(), afterClick.toInt());
}

// Two typed year digits fall between 1950 and 2049: up to 49 they mean 20xx, from 50 on 19xx. The
// cases sit on both sides of that border and at both ends.
void DataBindingTest::datePickerReadsTwoDigitYears_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("date");

    const QString us = QStringLiteral("MM/dd/yyyy");
    QTest::newRow("00 is 2000") << us << 0 << "010200" << QDate(2000, 1, 2);
    QTest::newRow("49 is 2049") << us << 0 << "122549" << QDate(2049, 12, 25);
    QTest::newRow("50 is 1950") << us << 0 << "010250" << QDate(1950, 1, 2);
    QTest::newRow("99 is 1999") << us << 0 << "123199" << QDate(1999, 12, 31);
    // All four digits were typed, so 1949 stays, although "49" alone would mean 2049.
    QTest::newRow("four digits as typed") << us << 0 << "07041949" << QDate(1949, 7, 4);
    QTest::newRow("day first") << QStringLiteral("dd.MM.yyyy") << 0 << "251249"
                               << QDate(2049, 12, 25);
    QTest::newRow("two-digit year format")
        << QStringLiteral("MM/dd/yy") << 0 << "010249" << QDate(2049, 1, 2);
    // Jones has no hiring date, so typing must first bring the picker out of its blank state.
    QTest::newRow("typed into a blank picker") << us << 1 << "070450" << QDate(1950, 7, 4);
}

void DataBindingTest::datePickerReadsTwoDigitYears()
{
    QFETCH(QString, format);
    QFETCH(int, row);
    QFETCH(QString, keys);
    QFETCH(QDate, date);

    QDateEdit* picker = form->dtpHired;
    picker->setDisplayFormat(format);
    crew->people.setRecNo(row);
    // Focus by Tab starts at the first section, so the keys fill the date from its beginning;
    // "251249" is then day 25, month 12, year 49 in the day-first format.
    picker->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(picker, keys);
    // The year may still be short at this point; leaving the picker ends the entry and settles the
    // century.
    form->other->setFocus();

    QCOMPARE(picker->date(), date);
    QCOMPARE(crew->value(QStringLiteral("HIRED")), QVariant(date));
}

void DataBindingTest::nullDateIsBlankAndAnEmptiedPickerWritesNull()
{
    QDateEdit* picker = form->dtpHired;
    crew->people.next();
    // A QDateEdit holds some date at all times, so its date cannot say that the field is null; the
    // link that binds it knows whether it is blank.
    QVERIFY(DateEditLink::isBlank(picker));
    QCOMPARE(picker->text().trimmed(), QString());

    crew->people.prior();
    typeOver(picker, QString());
    QTest::keyClick(picker, Qt::Key_Return);
    QVERIFY(crew->value(QStringLiteral("HIRED")).isNull());
    QVERIFY(DateEditLink::isBlank(picker));
    // The post asks the picker once more, which must not write the date still held behind the
    // blank display.
    crew->people.post();
    QVERIFY(crew->value(QStringLiteral("HIRED")).isNull());
}

void DataBindingTest::textEditHoldsRichOrPlainText_data()
{
    // The text format is stored as an int and cast back when binding.
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("storedAsHtml");

    QTest::newRow("rich text") << int(Qt::RichText) << "Lead driver" << true;
    // The tags of the same stored remark appear as typed characters, since this format does not
    // interpret them.
    QTest::newRow("plain text") << int(Qt::PlainText) << "<b>Lead</b> driver" << false;
}

void DataBindingTest::textEditHoldsRichOrPlainText()
{
    QFETCH(int, format);
    QFETCH(QString, shown);
    QFETCH(bool, storedAsHtml);

    QTextEdit* edit = form->reRemarks;
    // Replaces the form's binding, so the control must reload the current remark in the chosen
    // format.
    Binder::bind(edit, &crew->source, QStringLiteral("REMARKS"), Qt::TextFormat(format));
    QCOMPARE(edit->toPlainText(), shown);

    typeOver(edit, QStringLiteral("Crew boss"));
    crew->people.post();
    const QString stored = crew->value(QStringLiteral("REMARKS")).toString();
    QCOMPARE(stored.startsWith(QLatin1String("<!DOCTYPE")), storedAsHtml);
    // The HTML that Qt writes carries style details besides the text, so the stored value is read
    // into a document and only its text is compared.
    QTextDocument document;
    if (storedAsHtml)
        document.setHtml(stored);
    else
        document.setPlainText(stored);
    QCOMPARE(document.toPlainText(), QStringLiteral("Crew boss"));

    // Leaving the row and returning makes the control load what was stored, which completes the
    // round trip.
    crew->people.next();
    crew->people.prior();
    QCOMPARE(edit->toPlainText(), QStringLiteral("Crew boss"));
}

void DataBindingTest::queryWritesWhatWasTypedOrLeavesTheDatabase_data()
{
    QTest::addColumn<bool>("post");
    QTest::addColumn<QString>("stored");

    QTest::newRow("post and apply") << true << "Ladder 2";
    QTest::newRow("cancel") << false << "Engine 1";
}

// Follows typed text all the way to a real table. The final checks compare the edit and the
// database with the same expected name, so neither may differ from the other.
void DataBindingTest::queryWritesWhatWasTypedOrLeavesTheDatabase()
{
    QFETCH(bool, post);
    QFETCH(QString, stored);

    test::TestDatabase tdb;
    tdb.exec(QStringLiteral("CREATE TABLE CREWS (ID INTEGER NOT NULL PRIMARY KEY, "
                            "NAME VARCHAR(30))"));
    tdb.exec(QStringLiteral("INSERT INTO CREWS (ID, NAME) VALUES (1, 'Engine 1')"));

    Query crews(QStringLiteral("FIRE"), QStringLiteral("SELECT ID, NAME FROM CREWS ORDER BY ID"));
    UpdateSql update;
    // OLD_ID is the key as it was read, so the update finds its row even if the ID itself had been
    // changed.
    update.modifySql = QStringLiteral("UPDATE CREWS SET NAME = :NAME WHERE ID = :OLD_ID");
    crews.setUpdateObject(&update);
    // With cached updates a post only keeps the change in the dataset; applyUpdates sends it to
    // the database.
    crews.setCachedUpdates(true);
    crews.open();
    DataSource source(&crews);
    // Placed in the form's window, which is already active, so that the edit can take the focus.
    auto* edit = new QLineEdit(&form->window);
    edit->show();
    Binder::bind(edit, &source, QStringLiteral("NAME"));
    QCOMPARE(edit->text(), QStringLiteral("Engine 1"));

    typeOver(edit, QStringLiteral("Ladder 2"));
    if (post) {
        crews.post();
        Transaction transaction(tdb.db());
        crews.applyUpdates();
        transaction.commit();
        // The pending changes are dropped only after the transaction has committed; dropped
        // earlier, they would be lost if the commit failed.
        crews.commitUpdates();
    } else {
        crews.cancel();
        // Applies on purpose after the cancel: nothing may be pending, so the stored name must
        // stay "Engine 1".
        crews.applyUpdates();
    }
    QCOMPARE(edit->text(), stored);
    QCOMPARE(tdb.scalar(QStringLiteral("SELECT NAME FROM CREWS WHERE ID = 1")), QVariant(stored));
}

void DataBindingTest::requiredCheckStopsAtTheFirstEmptyEntry_data()
{
    QTest::addColumn<QVariant>("lastName");
    QTest::addColumn<QVariant>("phone");
    QTest::addColumn<QString>("badge");
    // The index of the entry that must be reported, or -1 if the check passes.
    QTest::addColumn<int>("failing");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("outerPage");
    QTest::addColumn<int>("innerPage");

    const QVariant name(QStringLiteral("Smith"));
    const QVariant phone(QStringLiteral("(555) 123-4567"));
    QTest::newRow("all filled") << name << phone << "17" << -1 << "" << 0 << 0;
    QTest::newRow("first empty, other page shown")
        << QVariant() << phone << "17" << 0 << "Last Name is a required field." << 0 << 0;
    QTest::newRow("blanks only") << QVariant(QStringLiteral("   ")) << phone << "17" << 0
                                 << "Last Name is a required field." << 0 << 0;
    // The masked edit still holds its literals, "() -", yet must count as empty.
    QTest::newRow("masked edit with nothing typed, own message")
        << name << QVariant() << "17" << 1 << "Enter the phone number." << 1 << 0;
    QTest::newRow("unbound control on a nested tab page")
        << name << phone << " " << 2 << "Badge is a required field." << 1 << 1;
    // The badge is empty as well, but only the last name may be reported and coloured.
    QTest::newRow("two empty: the first in order")
        << QVariant() << phone << "" << 0 << "Last Name is a required field." << 0 << 0;
}

void DataBindingTest::requiredCheckStopsAtTheFirstEmptyEntry()
{
    QFETCH(QVariant, lastName);
    QFETCH(QVariant, phone);
    QFETCH(QString, badge);
    QFETCH(int, failing);
    QFETCH(QString, message);
    QFETCH(int, outerPage);
    QFETCH(int, innerPage);

    DataSet& people = crew->people;
    // Posts the values first, so the check meets a row at rest and not a half-finished edit.
    people.edit();
    people.fieldByName(QStringLiteral("LASTNAME")).setValue(lastName);
    people.fieldByName(QStringLiteral("PHONE")).setValue(phone);
    people.post();
    RequiredForm required(*crew);
    required.edtBadge->setText(badge);
    QVERIFY(showAndActivate(required.window));
    // Start on other pages than the failing control's, so bringing it forward shows.
    required.outer->setCurrentIndex(failing == 0 ? 1 : 0);
    required.inner->setCurrentIndex(failing == 1 ? 1 : 0);

    ScriptedAnswerer answerer;
    ScopedAnswerer scope(answerer);
    // Colours the labels blue; the check then turns the failing one red.
    required.required.markRequired();
    QCOMPARE(required.required.check(), failing < 0);

    for (int i = 0; i < 3; ++i)
        QCOMPARE(colorOf(required.labels().at(i)),
                 i == failing ? QColor(Qt::red) : QColor(Qt::blue));
    if (failing < 0) {
        QVERIFY(answerer.shown().isEmpty());
        return;
    }
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.shown().first().kind, MessageKind::Information);
    QCOMPARE(answerer.shown().first().text, message);
    QCOMPARE(required.outer->currentIndex(), outerPage);
    // The last name is not on the inner tabs, so there is no inner page to expect when it fails.
    if (failing > 0)
        QCOMPARE(required.inner->currentIndex(), innerPage);
    QCOMPARE(QApplication::focusWidget(), required.controls().at(failing));
}

// Runs three checks on one form: the last name fails, then the badge, then nothing. Each result
// must clear the red of the one before.
void DataBindingTest::requiredLabelsFollowTheLatestCheck()
{
    RequiredForm required(*crew);
    ScriptedAnswerer answerer;
    ScopedAnswerer scope(answerer);

    crew->people.edit();
    crew->people.fieldByName(QStringLiteral("LASTNAME")).clear();
    required.edtBadge->setText(QStringLiteral("17"));
    QVERIFY(!required.required.check());
    QCOMPARE(colorOf(required.lblLastName), QColor(Qt::red));

    crew->people.fieldByName(QStringLiteral("LASTNAME")).setValue(QStringLiteral("Smith"));
    required.edtBadge->clear();
    QVERIFY(!required.required.check());
    // The entry has been filled since, so its label returns to blue even though the check fails
    // again elsewhere.
    QCOMPARE(colorOf(required.lblLastName), QColor(Qt::blue));
    QCOMPARE(colorOf(required.lblBadge), QColor(Qt::red));

    required.edtBadge->setText(QStringLiteral("17"));
    QVERIFY(required.required.check());
    QCOMPARE(colorOf(required.lblBadge), QColor(Qt::blue));
    // One message for each of the two failed checks and none for the last.
    QCOMPARE(answerer.shown().size(), 2);
}

void DataBindingTest::requiredCheckCountsTextNotYetWritten()
{
    RequiredForm required(*crew);
    QVERIFY(showAndActivate(required.window));
    // Jones has no phone stored, so only the text typed next can satisfy the check.
    crew->people.next();
    required.edtBadge->setText(QStringLiteral("17"));
    typeOver(required.dbePhone, QStringLiteral("6175550100"));

    ScriptedAnswerer answerer;
    ScopedAnswerer scope(answerer);
    // The focus is still in the phone edit; the check has to have the pending text written before
    // it judges the field.
    QVERIFY(required.required.check());
    QVERIFY(answerer.shown().isEmpty());
    QCOMPARE(crew->value(QStringLiteral("PHONE")), QVariant(QStringLiteral("(617) 555-0100")));
}

// The tests create widgets, so the main function needs an application object. The include below
// stays because the Q_OBJECT class is defined in this source file.
FIRE_TEST_APP_MAIN(FireApplication, DataBindingTest)

#include "tst_databinding.moc"
