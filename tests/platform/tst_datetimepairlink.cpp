// A date picker and a time picker bound together to one date-time field: the pair shows the
// row, what is typed into either is the user's change before it is written (the window asks
// before dropping it), and leaving the pair writes the date joined with the time; both blank
// write null. Such pairs used to be filled and read back by hand, so typing there counted as
// nothing. A time typed beside a blank date used to be blanked without a word: it is kept
// where the field's times count alone, refused by the box's name elsewhere. The focus going
// from the date to the time stays in the box; Tab out of the time leaves it.
#include "platform/data/ClientDataSet.h"
#include "platform/data/WallClock.h"
#include "platform/ui/DateTimePairLink.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"

#include <memory>
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace fire;

namespace {

// One call with its time, and one without.
struct Calls {
    ClientDataSet rows;
    DataSource source{&rows};

    Calls()
    {
        rows.addField(QStringLiteral("RECEIVED"), FieldType::Timestamp);
        rows.createDataSet();
        const QStringList fields{QStringLiteral("RECEIVED")};
        test::TestRows::add(rows, fields, {QDateTime(QDate(2013, 5, 1), QTime(10, 5), Qt::UTC)});
        test::TestRows::add(rows, fields, {QVariant()});
        rows.commitUpdates();
        rows.first();
    }
};

struct CallForm {
    QWidget window;
    QDateEdit* date = new QDateEdit(&window);
    QTimeEdit* time = new QTimeEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    DateTimePairLink* link = nullptr;

    explicit CallForm(Calls& calls)
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{date, time, other})
            layout->addWidget(w);
        link = new DateTimePairLink(date, time, &calls.source, QStringLiteral("RECEIVED"));
        link->setCaption(QStringLiteral("Received"));
    }
};

} // namespace

class DateTimePairLinkTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        calls = std::make_unique<Calls>();
        form = std::make_unique<CallForm>(*calls);
        form->window.show();
        form->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form->window));
    }
    void cleanup()
    {
        form.reset();
        calls.reset();
    }

    void showsTheRow();
    void typedIntoEitherPicker_data();
    void typedIntoEitherPicker();
    void aTimeWithoutItsDate_data();
    void aTimeWithoutItsDate();
    void tabOutOfTheTimeLeavesTheBox();
    void aTimeItCannotReadNamesTheBox();

private:
    std::unique_ptr<Calls> calls;
    std::unique_ptr<CallForm> form;
};

void DateTimePairLinkTest::showsTheRow()
{
    QCOMPARE(form->date->text(), QStringLiteral("05/01/2013"));
    QCOMPARE(form->time->text(), QStringLiteral("10:05:00"));
    calls->rows.next();
    QCOMPARE(form->date->text().trimmed(), QString());
    QCOMPARE(form->time->text().trimmed(), QString());
    QVERIFY(!calls->rows.isEditing());
}

void DateTimePairLinkTest::typedIntoEitherPicker_data()
{
    QTest::addColumn<bool>("time");    // else the date picker
    QTest::addColumn<QString>("keys"); // empty: the text deleted
    QTest::addColumn<QDateTime>("written");

    QTest::newRow("a time") << true << "1030" << QDateTime(QDate(2013, 5, 1), QTime(10, 30));
    QTest::newRow("a date") << false << "05022013" << QDateTime(QDate(2013, 5, 2), QTime(10, 5));
    QTest::newRow("the date deleted") << false << "" << QDateTime();
}

void DateTimePairLinkTest::typedIntoEitherPicker()
{
    QFETCH(bool, time);
    QFETCH(QString, keys);
    QFETCH(QDateTime, written);
    QDateTimeEdit* picker = time ? static_cast<QDateTimeEdit*>(form->time) : form->date;
    picker->setFocus(Qt::TabFocusReason);
    if (keys.isEmpty())
        QTest::keyClick(picker, Qt::Key_Delete);
    else
        QTest::keyClicks(picker, keys);
    // Typed and not yet left: unsaved, the row in edit.
    QVERIFY(UnsavedChanges::heldBy(&form->window));
    QVERIFY(calls->rows.isEditing());

    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);
    form->other->setFocus(Qt::TabFocusReason);
    QVERIFY(answers.shown().isEmpty());
    const Field& received = calls->rows.fieldByName(QStringLiteral("RECEIVED"));
    if (!written.isValid()) {
        QVERIFY(received.isNull());
        return;
    }
    QCOMPARE(received.asDateTime().date(), written.date());
    QCOMPARE(received.asDateTime().time(), written.time());
}

void DateTimePairLinkTest::aTimeWithoutItsDate_data()
{
    QTest::addColumn<bool>("kept"); // the field's times count alone
    QTest::newRow("kept for the times alone") << true;
    QTest::newRow("refused where the date is needed") << false;
}

void DateTimePairLinkTest::aTimeWithoutItsDate()
{
    QFETCH(bool, kept);
    if (kept)
        form->link->keepTimeWithoutDate();
    calls->rows.next(); // the call without its time
    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);
    form->date->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->date, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->time);
    QTest::keyClicks(form->time, QStringLiteral("1030"));
    QTest::keyClick(form->time, Qt::Key_Tab);
    QCoreApplication::processEvents();
    const Field& received = calls->rows.fieldByName(QStringLiteral("RECEIVED"));
    if (kept) {
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.shown().value(0).text));
        QCOMPARE(received.asDateTime(), timeOfDayAlone(QTime(10, 30)));
        calls->rows.post();
        calls->rows.prior();
        calls->rows.next();
        QCOMPARE(form->date->text().trimmed(), QString());
        QCOMPARE(form->time->text(), QStringLiteral("10:30:00"));
        return;
    }
    // Named once, the time kept and the focus back in the date to type it.
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().first().text,
             QStringLiteral("A time is typed, but field 'Received' has no date: type the date, "
                            "or delete the time."));
    QTRY_COMPARE(QApplication::focusWidget(), form->date);
    QCOMPARE(form->time->text(), QStringLiteral("10:30:00"));
    QVERIFY(received.isNull());
    QVERIFY(UnsavedChanges::heldBy(&form->window));
}

void DateTimePairLinkTest::tabOutOfTheTimeLeavesTheBox()
{
    form->other->setFocus(Qt::TabFocusReason);
    QSignalSpy entered(form->link, &FieldLink::entered);
    QSignalSpy left(form->link, &FieldLink::left);
    QTest::keyClick(form->other, Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form->date);
    QCOMPARE(entered.size(), 1);
    QTest::keyClick(form->date, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->time);
    QCOMPARE(left.size(), 0);
    QTest::keyClicks(form->time, QStringLiteral("1145"));
    QTest::keyClick(form->time, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->other);
    QCOMPARE(left.size(), 1);
    QCOMPARE(entered.size(), 1);
    QCOMPARE(calls->rows.fieldByName(QStringLiteral("RECEIVED")).asDateTime().time(),
             QTime(11, 45));
}

// The time picker has no label of its own: its refusal names the pair, once, and keeps the
// text selected where it was typed.
void DateTimePairLinkTest::aTimeItCannotReadNamesTheBox()
{
    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);
    form->time->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(form->time, QStringLiteral("25:61"));
    QTest::keyClick(form->time, Qt::Key_Tab);
    QTRY_COMPARE(answers.shown().size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY2(answers.shown().first().text.startsWith(
                 QStringLiteral("'25:61' is not a valid time for field 'Received'.")),
             qPrintable(answers.shown().first().text));
    QTRY_COMPARE(QApplication::focusWidget(), form->time);
    const auto* line = form->time->findChild<QLineEdit*>();
    QCOMPARE(line->selectedText(), QStringLiteral("25:61"));
}

FIRE_TEST_MAIN(DateTimePairLinkTest)
#include "tst_datetimepairlink.moc"
