// Leaving a bound box: the typed text is in the field before the window's own reaction runs
// (a window's focus filter used to run first and read the old value), a refused text stays
// pending until the post takes it corrected, and a refusal names the box's label, not the
// column.
#include "platform/data/ClientDataSet.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroupLink.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"
#include "tests/support/WindowTestFixture.h"

#include <memory>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

using namespace fire;

namespace {

// A member with an age, a count of people and a name.
struct Member {
    ClientDataSet rows;
    DataSource source{&rows};

    Member()
    {
        rows.addField(QStringLiteral("AGE"), FieldType::Integer);
        rows.addField(QStringLiteral("PEOPLE"), FieldType::Numeric, 8).scale = 2;
        rows.addField(QStringLiteral("UNITS"), FieldType::SmallInt);
        rows.addField(QStringLiteral("HOURS"), FieldType::Double);
        rows.addField(QStringLiteral("NAME"), FieldType::VarChar, 30);
        rows.createDataSet();
        test::TestRows::add(rows,
                            {QStringLiteral("AGE"), QStringLiteral("PEOPLE"),
                             QStringLiteral("UNITS"), QStringLiteral("HOURS"),
                             QStringLiteral("NAME")},
                            {40, QVariant(), 2, QVariant(), QStringLiteral("Smith")});
        rows.commitUpdates();
        rows.first();
    }
    QVariant value(const char* name) const
    {
        return rows.fieldByName(QString::fromLatin1(name)).value();
    }
};

// The boxes with their labels placed each way a form places them: a buddy, a form row, the
// grid cell to the left, the grid cell above, the box item before it in a nested layout, and
// none.
struct MemberForm {
    QWidget window;
    QLineEdit* other = new QLineEdit;
    QLineEdit* dbeAge = new QLineEdit;
    QLineEdit* dbePeople = new QLineEdit;
    QLineEdit* dbeUnits = new QLineEdit;
    QLineEdit* dbeHours = new QLineEdit;
    QLineEdit* dbeName = new QLineEdit;
    QLabel* lblAge = new QLabel(QStringLiteral("&Age:"));
    QGroupBox* rgKind = new QGroupBox(QStringLiteral("Kind"));
    QRadioButton* rbCareer = new QRadioButton(QStringLiteral("Career"), rgKind);
    QRadioButton* rbVolunteer = new QRadioButton(QStringLiteral("Volunteer"), rgKind);
    RadioGroupLink* kind = nullptr;

    explicit MemberForm(Member& member)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(lblAge);
        layout->addWidget(new QLabel(QStringLiteral("Not the buddy")));
        layout->addWidget(dbeAge);
        lblAge->setBuddy(dbeAge);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Number of People"), dbePeople);
        layout->addLayout(form);
        auto* grid = new QGridLayout;
        grid->addWidget(new QLabel(QStringLiteral("Units")), 0, 0);
        grid->addWidget(dbeUnits, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Course Hours")), 1, 2);
        auto* row = new QHBoxLayout;
        row->addWidget(dbeHours);
        grid->addLayout(row, 2, 2);
        layout->addLayout(grid);
        layout->addWidget(dbeName);
        auto* kinds = new QHBoxLayout(rgKind);
        kinds->addWidget(rbCareer);
        kinds->addWidget(rbVolunteer);
        layout->addWidget(rgKind);
        for (auto [edit, name] : {std::pair{dbeAge, "AGE"}, std::pair{dbePeople, "PEOPLE"},
                                  std::pair{dbeUnits, "UNITS"}, std::pair{dbeHours, "HOURS"},
                                  std::pair{dbeName, "NAME"}}) {
            edit->setObjectName(QStringLiteral("dbe") + QString::fromLatin1(name));
            Binder::bind(edit, &member.source, QString::fromLatin1(name));
        }
        kind = new RadioGroupLink(rgKind, &member.source, QStringLiteral("NAME"),
                                  {QStringLiteral("C"), QStringLiteral("V")});
    }
};

void typeOver(QLineEdit* edit, const QString& keys)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, keys);
}

} // namespace

class LeavingABoxTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theWindowHearsOfTheLeavingAfterTheWrite();
    void aRefusedTextIsTakenByThePostOnceCorrected();
    void aBoxDestroyedWithTheFocusWritesAndTellsNothing();
    void aGroupIsEnteredAndLeftThroughItsButtons();
    void aRefusalNamesTheBoxLabel_data();
    void aRefusalNamesTheBoxLabel();
    void negativeValuesAreRefusedWhereTheyCannotBe_data();
    void negativeValuesAreRefusedWhereTheyCannotBe();

private:
    QLineEdit* box(const QString& name) const { return form->window.findChild<QLineEdit*>(name); }

    std::unique_ptr<Member> member;
    std::unique_ptr<MemberForm> form;
    ScriptedAnswerer answers;
};

void LeavingABoxTest::init()
{
    member = std::make_unique<Member>();
    form = std::make_unique<MemberForm>(*member);
    form->window.show();
    form->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form->window));
    answers.clear();
    Messages::setAnswerer(&answers);
}

void LeavingABoxTest::cleanup()
{
    Messages::setAnswerer(nullptr);
    form.reset();
    member.reset();
}

void LeavingABoxTest::theWindowHearsOfTheLeavingAfterTheWrite()
{
    QStringList heard;
    FieldLink* link = FieldLink::of(form->dbeName);
    connect(link, &FieldLink::left, this, [&]() { heard << member->value("NAME").toString(); });
    // A window's own filter, installed after the binding as windows did, sees the old value.
    QStringList filtered;
    struct OwnFilter : QObject {
        std::function<void()> onLeave;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::FocusOut)
                onLeave();
            return false;
        }
    } filter;
    filter.onLeave = [&]() { filtered << member->value("NAME").toString(); };
    form->dbeName->installEventFilter(&filter);

    typeOver(form->dbeName, QStringLiteral("Jones"));
    form->other->setFocus();
    QCOMPARE(heard, QStringList{QStringLiteral("Jones")});
    QCOMPARE(filtered, QStringList{QStringLiteral("Smith")});
    form->dbeName->removeEventFilter(&filter);

    // Refused: the field still holds the old value, so the window hears nothing yet.
    typeOver(form->dbeAge, QStringLiteral("-"));
    int ageLeft = 0;
    connect(FieldLink::of(form->dbeAge), &FieldLink::left, this, [&]() { ++ageLeft; });
    form->other->setFocus();
    QCOMPARE(ageLeft, 0);
    typeOver(form->dbeAge, QStringLiteral("41"));
    form->other->setFocus();
    QCOMPARE(ageLeft, 1);
    QCOMPARE(member->value("AGE"), QVariant(41));
}

// A box destroyed while it has the focus gets a last focus-out from QWidget's destructor,
// when its own class and its window's are gone: reading the box then, or telling the window,
// touched destroyed objects.
void LeavingABoxTest::aBoxDestroyedWithTheFocusWritesAndTellsNothing()
{
    int left = 0;
    connect(FieldLink::of(form->dbeName), &FieldLink::left, this, [&]() { ++left; });
    connect(FieldLink::of(form->dbeAge), &FieldLink::left, this, [&]() { ++left; });
    typeOver(form->dbeName, QStringLiteral("Jones"));
    delete form->dbeName;
    QCOMPARE(member->value("NAME"), QVariant(QStringLiteral("Smith")));
    // Nor is a text it would refuse refused on the way out.
    typeOver(form->dbeAge, QStringLiteral("-"));
    delete form->dbeAge;
    QCOMPARE(member->value("AGE"), QVariant(40));
    QCOMPARE(left, 0);
    QCOMPARE(test::WindowTestFixture::texts(answers), QStringList());
}

void LeavingABoxTest::aRefusedTextIsTakenByThePostOnceCorrected()
{
    typeOver(form->dbeAge, QStringLiteral("-"));
    form->other->setFocus();
    QCOMPARE(test::WindowTestFixture::texts(answers),
             QStringList{QStringLiteral("'-' is not a valid value for field 'Age'")});
    QCOMPARE(member->value("AGE"), QVariant(40));

    // Not corrected: the post tries the text again and refuses it.
    QVERIFY_THROWS_EXCEPTION(std::exception, member->rows.post());
    QVERIFY(member->rows.isEditing());

    // Corrected and, without leaving the box, posted.
    form->dbeAge->setFocus();
    form->dbeAge->selectAll();
    QTest::keyClicks(form->dbeAge, QStringLiteral("42"));
    member->rows.post();
    QCOMPARE(member->value("AGE"), QVariant(42));
    QCOMPARE(form->dbeAge->text(), QStringLiteral("42"));
    QCOMPARE(answers.shown().size(), 1);
}

void LeavingABoxTest::aGroupIsEnteredAndLeftThroughItsButtons()
{
    // The buttons take the focus, not the group the link is bound to.
    QStringList heard;
    connect(form->kind, &FieldLink::entered, this, [&]() { heard << QStringLiteral("entered"); });
    connect(form->kind, &FieldLink::left, this, [&]() { heard << QStringLiteral("left"); });
    form->rbCareer->setFocus(Qt::TabFocusReason);
    form->rbCareer->click();
    form->other->setFocus(Qt::TabFocusReason);
    QCOMPARE(heard, (QStringList{QStringLiteral("entered"), QStringLiteral("left")}));
    QCOMPARE(member->value("NAME"), QVariant(QStringLiteral("C")));
}

void LeavingABoxTest::aRefusalNamesTheBoxLabel_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");

    QTest::newRow("buddy label, mnemonic and colon dropped")
        << "dbeAGE"
        << ""
        << "'-' is not a valid value for field 'Age'";
    QTest::newRow("form row label") << "dbePEOPLE"
                                    << ""
                                    << "'-' is not a valid value for field 'Number of People'";
    QTest::newRow("grid cell to the left") << "dbeUNITS"
                                           << ""
                                           << "'-' is not a valid value for field 'Units'";
    QTest::newRow("grid cell above a nested layout")
        << "dbeHOURS"
        << ""
        << "'-' is not a valid value for field 'Course Hours'";
    QTest::newRow("caption set by the window")
        << "dbeUNITS"
        << "Crash Units"
        << "'-' is not a valid value for field 'Crash Units'";
}

void LeavingABoxTest::aRefusalNamesTheBoxLabel()
{
    QFETCH(QString, box);
    QFETCH(QString, caption);
    QFETCH(QString, expected);

    QLineEdit* edit = this->box(box);
    QVERIFY(edit);
    if (!caption.isEmpty())
        FieldLink::of(edit)->setCaption(caption);
    // A lone sign: a key the number boxes take, which makes no number.
    typeOver(edit, QStringLiteral("-"));
    form->other->setFocus();
    QCOMPARE(test::WindowTestFixture::texts(answers), QStringList{expected});
    // The field itself keeps its own label.
    QCOMPARE(FieldLink::of(edit)->field()->displayLabel, QString());
}

void LeavingABoxTest::negativeValuesAreRefusedWhereTheyCannotBe_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("integer") << "dbeAGE"
                             << "-5"
                             << "Age cannot be negative." << QVariant(40);
    QTest::newRow("numeric") << "dbePEOPLE"
                             << "-1.5"
                             << "Number of People cannot be negative." << QVariant();
    QTest::newRow("small integer") << "dbeUNITS"
                                   << "-2"
                                   << "Units cannot be negative." << QVariant(2);
    QTest::newRow("double") << "dbeHOURS"
                            << "-3"
                            << "Course Hours cannot be negative." << QVariant();
    QTest::newRow("zero is no negative") << "dbeAGE"
                                         << "0"
                                         << "" << QVariant(0);
    QTest::newRow("hours kept as text") << "dbeNAME"
                                        << "-3"
                                        << "NAME cannot be negative." << QVariant(0);
}

void LeavingABoxTest::negativeValuesAreRefusedWhereTheyCannotBe()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QVariant, stored);

    QLineEdit* edit = this->box(box);
    FieldLink* link = FieldLink::of(edit);
    // The floor its column declares, as a dataset over the table takes it at open.
    link->field()->range = ColumnRange{};
    typeOver(edit, typed);
    form->other->setFocus();
    QCOMPARE(test::WindowTestFixture::texts(answers),
             refusal.isEmpty() ? QStringList{} : QStringList{refusal});
    const Field* field = link->field();
    QCOMPARE(field->value().isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(field->value().toInt(), stored.toInt());
    // The save refuses it too, with the same words.
    if (!refusal.isEmpty()) {
        try {
            member->rows.post();
            QFAIL("the post took a negative value");
        } catch (const std::exception& e) {
            QCOMPARE(QString::fromUtf8(e.what()), refusal);
        }
    }
}

FIRE_TEST_MAIN(LeavingABoxTest)
#include "tst_leavingabox.moc"
