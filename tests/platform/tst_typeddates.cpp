// Date and time boxes as the user types into them: every separator, two- and four-digit
// years and digits alone read into the stored value; a text that cannot be read is refused
// with a message, stays in the box, and the post refuses it too. Values are wall-clock in
// every zone: 02:30 on a New York daylight-saving day shows, types and saves as 02:30.
#include "platform/data/ClientDataSet.h"
#include "platform/data/WallClock.h"
#include "platform/ui/Binder.h"
#include "platform/ui/BlankDate.h"
#include "platform/ui/DateEditLink.h"
#include "platform/ui/DateTimePickerPair.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TypedDateReader.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"

#include <memory>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace fire;

namespace {

// Year, month, day, hour, minute and second all differ, so a mixed-up part shows in a comparison.
// The tests that edit the birth box rely on storedBirth reading "03/04/2021"; a new value here
// means new expected texts there.
const QDateTime storedAlarm = wallClock(QDate(2020, 1, 2), QTime(3, 4, 5));
const QDate storedBirth(2021, 3, 4);
const QTime storedCall(6, 7, 8);

// One incident row: an alarm timestamp and a birth date, each in its box; a call time box
// and a date-time picker pair of their own.
struct Form {
    // The declaration order matters: source takes the address of row, and the boxes are created
    // with window as their parent. Members are destroyed in reverse, so pair goes before the
    // window deletes its two pickers, and the bound boxes go before source and row.
    ClientDataSet row;
    DataSource source{&row};
    QWidget window;
    // Bound to nothing. It is where the tests send the focus to make a picker lose it, which is
    // when typed text gets read.
    QLineEdit* other = new QLineEdit(&window);
    QDateTimeEdit* alarm = new QDateTimeEdit(&window);
    QDateEdit* birth = new QDateEdit(&window);
    QTimeEdit* call = new QTimeEdit(&window);
    QDateEdit* pairDate = new QDateEdit(&window);
    QTimeEdit* pairTime = new QTimeEdit(&window);
    std::unique_ptr<DateTimePickerPair> pair;

    Form()
    {
        row.addField(QStringLiteral("ALARM"), FieldType::Timestamp);
        row.addField(QStringLiteral("BIRTH"), FieldType::Date);
        row.createDataSet();
        const QStringList fields{QStringLiteral("ALARM"), QStringLiteral("BIRTH")};
        // The first row holds values and the second only nulls. blankStaysBlank() reaches the null
        // row with next(); the other tests work on the first, which is why first() is called once
        // both are in.
        test::TestRows::add(row, fields, {storedAlarm, storedBirth});
        test::TestRows::add(row, fields, {QVariant(), QVariant()});
        row.commitUpdates();
        row.first();

        // Without a layout the boxes would lie on top of each other in the window's corner, and
        // the tests that click with the mouse need them apart.
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w :
             std::initializer_list<QWidget*>{other, alarm, birth, call, pairDate, pairTime})
            layout->addWidget(w);
        // Set by hand so that the expected texts do not hang on the machine's locale. With no
        // AM/PM part in the format, hh counts from 00 to 23, so 8:32 pm shows as 20:32:00.
        alarm->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
        birth->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        call->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        Binder::bind(alarm, &source, QStringLiteral("ALARM"));
        Binder::bind(birth, &source, QStringLiteral("BIRTH"));
        // The call box has no field in the row. It gets its start value directly and its reader
        // without the Binder, so the tests that post must leave it out.
        call->setTime(storedCall);
        TypedDateReader::on(call);
        // The pair is handed plain pointers; the pickers belong to window as its children.
        pair = std::make_unique<DateTimePickerPair>(pairDate, pairTime);
    }

    // A name other than "alarm" or "birth" gives the call box. The casts are needed because
    // QDateEdit* and QTimeEdit* have no common type the conditional operator would find by itself.
    QDateTimeEdit* box(const QString& name) const
    {
        return name == QLatin1String("alarm")   ? alarm
               : name == QLatin1String("birth") ? static_cast<QDateTimeEdit*>(birth)
                                                : static_cast<QDateTimeEdit*>(call);
    }
    // A time box stands alone: what it holds.
    QVariant stored(const QString& name) const
    {
        // The field names are the box names in capitals: "alarm" reads ALARM of the current row.
        // The result holds a QDateTime, a QDate or a QTime depending on the box, and the expected
        // values in the data tables must hold the same type.
        return name == QLatin1String("call") ? QVariant(call->time())
                                             : row.fieldByName(name.toUpper()).value();
    }
};

QString shown(const QDateTimeEdit* box)
{
    // Reads the line edit inside the picker, so it gives the text as it stands, also a refused one
    // that the picker's own date does not reflect.
    return box->findChild<QLineEdit*>()->text();
}

// Types the keys into the widget one by one, as a keyboard of any script sends them.
void typeKeys(QWidget* widget, const QString& keys)
{
    // The character travels as the event's text, with no key code. QTest::keyClick takes a plain
    // char and could not carry a digit such as U+0669. A QChar is one UTF-16 unit, so a character
    // beyond the basic plane would arrive in two halves.
    for (const QChar key : keys)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(key), Qt::NoModifier);
}

// Enters the box by the keyboard, types the keys and leaves it.
void typeInto(QDateTimeEdit* box, const QString& keys, QWidget* next)
{
    // The focus reason counts: entering by Tab selects the old text, so the keys replace it.
    // Moving the focus to next is what gets the text read or refused, and processEvents() lets
    // work posted by that change run before the caller compares. After a refusal the focus is back
    // in box.
    box->setFocus(Qt::TabFocusReason);
    typeKeys(box, keys);
    next->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// Counts the message boxes shown for real, with their texts.
class ShownBoxes : public QObject {
public:
    // A filter on the application sees the events of its other objects too, so boxes are noticed
    // whoever opens them. Qt drops the filter when this object is destroyed.
    ShownBoxes() { qApp->installEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Recorded on Show, so a box hidden and shown again would count twice. Returning false
        // lets the event go on to the box.
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                texts << box->text();
        return false;
    }
};

// Types keys as a user does while boxes come and go: one key at a time into whatever has the
// focus then, once a message box has opened. \x01 is Ctrl+A, \t is Tab. A box still up
// when the keys are typed is closed.
class TypingAfterTheBox : public QObject {
public:
    // Create it before the key or click that brings up the box. The first step is only scheduled
    // here; it runs from the event loop, also from the one a modal box runs while the test's own
    // call is still waiting for it to close.
    TypingAfterTheBox(const QString& keys, QWidget* window) : keys_(keys), window_(window)
    {
        step();
    }
    // True as soon as the last key has been taken, which is before that key has had its effect.
    // The caller therefore also waits until no modal widget is left.
    bool done() const { return typed_ == keys_.size(); }

private:
    // One single shot of 10 ms per key or wait, each scheduling the next, so the event loop runs
    // in between and the focus can move. After the last key the polling goes on until this object
    // is destroyed. Passing this as the context cancels a pending shot then.
    void step()
    {
        QTimer::singleShot(10, this, [this] {
            // The user begins once the box has the focus.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QWidget* focus = QApplication::focusWidget();
            // It is not enough that the box is up: until the box or a widget inside it has the
            // focus, the first key would land in the picker behind it. After 1000 tries, some ten
            // seconds, the polling stops and done() stays false.
            if (!started_ && !(box && focus && (focus == box || box->isAncestorOf(focus)))) {
                if (++waits_ < 1000)
                    step();
                return;
            }
            // Stays true once the box has gone, because the remaining keys are meant for the
            // window behind it.
            started_ = true;
            if (done()) {
                // A box nobody was to see is closed, so the test fails instead of waiting.
                if (box)
                    box->done(QMessageBox::Ok);
                step();
                return;
            }
            // Looked up afresh for each key. With " 06/20/2024" the blank goes to the box's
            // focused button and closes it, and the "0" goes to whatever has the focus afterwards,
            // as it would for a user.
            QWidget* target = QApplication::focusWidget();
            if (!target) {
                // The window manager gives the window back its focus once the box is gone.
                QWidget* modal = QApplication::activeModalWidget();
                // A modal box blocks the form's window, so while one is up it is the box that has
                // to be activated.
                QWidget* window = modal ? modal : window_;
                window->activateWindow();
                // At every multiple of 50 waits, about half a second apart, it stops waiting for
                // the focus and sends the key to the widget the window remembers as focused, or to
                // the window itself. waits_ carries on from the count of the first wait, so the
                // first such moment may come sooner.
                if (++waits_ % 50 != 0) {
                    step();
                    return;
                }
                target = window->focusWidget() ? window->focusWidget() : window;
            }
            // typed_ moves on before the key is sent, because sending it may run an event loop of
            // its own; the next step is scheduled only once the key has returned. Keys outside
            // Latin-1 cannot be sent this way, see typeKeys() for those.
            const QChar key = keys_.at(typed_++);
            if (key == QChar(1))
                QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            else if (key == QLatin1Char('\t'))
                QTest::keyClick(target, Qt::Key_Tab);
            else
                QTest::keyClick(target, key.toLatin1());
            step();
        });
    }

    QString keys_;
    QWidget* window_;
    qsizetype typed_ = 0;
    bool started_ = false;
    int waits_ = 0;
};

} // namespace

// Qt Test finds the slots by name: a slot ending in _data fills the table for the test it is named
// after, and init() and cleanup() run around every row of it. Each row so starts with a new Form
// and an empty list of messages.
class TypedDatesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedTexts_data();
    void typedTexts();
    void returnReadsOrRefusesAtOnce();
    void refusedOnceThenTypedOver_data();
    void refusedOnceThenTypedOver();
    void monthDayYearWhateverTheLocale_data();
    void monthDayYearWhateverTheLocale();
    void anEmptyUnboundPickerTakesTypedDigits();
    void theTextIsTypedWhereTheCursorIs();
    void enteringABoxSelectsItsText_data();
    void enteringABoxSelectsItsText();
    void aTwoDigitYearBoxTakesOnlyTheYearsItShows_data();
    void aTwoDigitYearBoxTakesOnlyTheYearsItShows();
    void blankStaysBlank();
    void theCalendarOfABlankBoxOpensOnThisMonth_data();
    void theCalendarOfABlankBoxOpensOnThisMonth();
    void pairReadsBothPickers_data();
    void pairReadsBothPickers();
    void wallClockInEveryZone_data();
    void wallClockInEveryZone();

private:
    // The messages caught by the scripted answerer since the last clear(). An empty list means
    // that nothing was refused aloud.
    QStringList texts() const
    {
        QStringList list;
        for (const MessageRequest& request : answers->shown())
            list << request.text;
        return list;
    }

    // scoped refers to the object answers owns, so it must go before answers does, both in
    // cleanup() and in the reverse order of declaration.
    std::unique_ptr<Form> form;
    std::unique_ptr<ScriptedAnswerer> answers;
    std::unique_ptr<ScopedAnswerer> scoped;
};

// The answerer is in place before the form exists, so a message raised while the form is built is
// caught as well. The wait at the end is needed because setFocus() takes effect only in an active
// window; if it fails, Qt Test does not run the test.
void TypedDatesTest::init()
{
    answers = std::make_unique<ScriptedAnswerer>();
    scoped = std::make_unique<ScopedAnswerer>(*answers);
    form = std::make_unique<Form>();
    form->window.show();
    form->window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form->window));
}

void TypedDatesTest::cleanup()
{
    // The form goes first, while messages are still being caught, then the scope, then the
    // answerer it refers to. refusedOnceThenTypedOver() has already reset scoped by then, and
    // resetting it again does nothing.
    form.reset();
    scoped.reset();
    answers.reset();
}

void TypedDatesTest::typedTexts_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    // A QVariant because the three boxes store three types. An invalid one marks a refusal, and
    // then "what" must hold the words the message uses for that box.
    QTest::addColumn<QVariant>("stored"); // null: refused
    QTest::addColumn<QString>("what");    // the refusal's words for the box

    // Parts left out are zero, as the reader is expected to take them: "1/5/2025 8:05" is
    // 08:05:00, and a date alone is midnight.
    const auto at = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return QVariant(wallClock(QDate(y, mo, d), QTime(h, mi, s)));
    };
    const QVariant refused;
    const QString dateAndTime = QStringLiteral("date and time");
    QTest::newRow("slashes and colons") << "alarm"
                                        << "12/15/2025 08:32:00" << at(2025, 12, 15, 8, 32) << "";
    QTest::newRow("dashes") << "alarm"
                            << "12-15-2025 08-32-00" << at(2025, 12, 15, 8, 32) << "";
    QTest::newRow("dots") << "alarm"
                          << "12.15.2025 08.32.00" << at(2025, 12, 15, 8, 32) << "";
    // The two blanks between date and time count as one separator; no empty part is seen between
    // them.
    QTest::newRow("blanks") << "alarm"
                            << "12 15 2025  8 32 17" << at(2025, 12, 15, 8, 32, 17) << "";
    QTest::newRow("one digit parts, no seconds") << "alarm"
                                                 << "1/5/2025 8:05" << at(2025, 1, 5, 8, 5) << "";
    QTest::newRow("date alone is midnight") << "alarm"
                                            << "12/15/2025" << at(2025, 12, 15) << "";
    QTest::newRow("two-digit year 25") << "alarm"
                                       << "12/15/25 23:59" << at(2025, 12, 15, 23, 59) << "";
    // This row and the next stand on either side of the century limit: 00 to 49 read as 2000 to
    // 2049, 50 to 99 as 1950 to 1999.
    QTest::newRow("two-digit year 49") << "alarm"
                                       << "1/2/49 0:00" << at(2049, 1, 2) << "";
    QTest::newRow("two-digit year 50") << "alarm"
                                       << "1/2/50 13:00" << at(1950, 1, 2, 13) << "";
    // Twelve digits are cut as 12 15 2025 08 32: a four-digit year, and no seconds, which become
    // 0.
    QTest::newRow("digits alone") << "alarm"
                                  << "121520250832" << at(2025, 12, 15, 8, 32) << "";
    QTest::newRow("pm") << "alarm"
                        << "12/15/2025 8:32 pm" << at(2025, 12, 15, 20, 32) << "";
    QTest::newRow("no 30 February") << "alarm"
                                    << "02/30/2025 08:00" << refused << dateAndTime;
    QTest::newRow("no month 13") << "alarm"
                                 << "13/15/2025 08:00" << refused << dateAndTime;
    QTest::newRow("no hour 24") << "alarm"
                                << "12/15/2025 24:00" << refused << dateAndTime;
    // A year has two digits or four. 202 is neither, and no century is guessed for it.
    QTest::newRow("three-digit year") << "alarm"
                                      << "12/15/202 08:00" << refused << dateAndTime;
    QTest::newRow("a number too many") << "alarm"
                                       << "12/15/2025 08:32:00 7" << refused << dateAndTime;
    QTest::newRow("no year") << "alarm"
                             << "12/15" << refused << dateAndTime;
    QTest::newRow("words") << "alarm"
                           << "yesterday" << refused << dateAndTime;
    QTest::newRow("other separators") << "alarm"
                                      << "12,15,2025" << refused << dateAndTime;
    // The colon separates date parts as well, so 10:30:00 could pass for month 10, day 30, year
    // 00, that is 30 October 2000. It has to be refused rather than stored as that date.
    QTest::newRow("a time alone is no date") << "alarm"
                                             << "10:30:00" << refused << dateAndTime;
    QTest::newRow("a time before the date") << "alarm"
                                            << "10:30 06/20/2024" << refused << dateAndTime;
    // On the twelve-hour clock 12 am is hour 0, and 12 pm in the next row stays 12. Simply adding
    // 12 for pm would make 12:30 pm hour 24.
    QTest::newRow("five past midnight, am")
        << "alarm"
        << "12/15/2025 12:05 am" << at(2025, 12, 15, 0, 5) << "";
    QTest::newRow("half past noon, pm") << "alarm"
                                        << "12/15/2025 12:30 pm" << at(2025, 12, 15, 12, 30) << "";
    // Digits of other scripts read as numbers the box never shows back: "٩٩" used to be 00.
    QTest::newRow("Arabic-Indic year digits")
        << "alarm" << QStringLiteral("12/15/\u0669\u0669 08:00") << refused << dateAndTime;

    // BIRTH is a Date field and gives back a QDate, so the expected value must not be a QDateTime
    // at midnight.
    const auto on = [](int y, int mo, int d) { return QVariant(QDate(y, mo, d)); };
    QTest::newRow("date, four-digit year") << "birth"
                                           << "07/04/1949" << on(1949, 7, 4) << "";
    QTest::newRow("date, dashes, 49") << "birth"
                                      << "7-4-49" << on(2049, 7, 4) << "";
    QTest::newRow("date, dots, 50") << "birth"
                                    << "07.04.50" << on(1950, 7, 4) << "";
    QTest::newRow("date, blanks") << "birth"
                                  << "7 4 2024" << on(2024, 7, 4) << "";
    // Six digits are cut as 07 04 50, so the year is the two-digit 50 and reads as 1950.
    QTest::newRow("date, digits alone") << "birth"
                                        << "070450" << on(1950, 7, 4) << "";
    QTest::newRow("date, 29 February of a leap year") << "birth"
                                                      << "2/29/2024" << on(2024, 2, 29) << "";
    QTest::newRow("date, 29 February of a common year") << "birth"
                                                        << "2/29/2023" << refused << "date";
    // A date box does not drop a typed time silently; the whole text is refused.
    QTest::newRow("date with a time") << "birth"
                                      << "7/4/2024 10:00" << refused << "date";
    QTest::newRow("date, a time alone") << "birth"
                                        << "10:30:00" << refused << "date";
    QTest::newRow("date, Arabic-Indic year")
        << "birth" << QStringLiteral("12/15/\u0669\u0669") << refused << "date";
    // The same text in ordinary digits, 12/15/2025, would be a valid date. Only the script of the
    // digits makes it a refusal.
    QTest::newRow("date, full-width digits")
        << "birth" << QStringLiteral("\uFF11\uFF12/\uFF11\uFF15/\uFF12\uFF10\uFF12\uFF15")
        << refused << "date";

    const auto time = [](int h, int mi, int s = 0) { return QVariant(QTime(h, mi, s)); };
    QTest::newRow("time, colons") << "call"
                                  << "08:32:17" << time(8, 32, 17) << "";
    // The 5 is a number of its own, not a decimal: 8.5 is five past eight, not half past.
    QTest::newRow("time, dots, one digit") << "call"
                                           << "8.5" << time(8, 5) << "";
    QTest::newRow("time, digits alone") << "call"
                                        << "0832" << time(8, 32) << "";
    QTest::newRow("time, no minute 60") << "call"
                                        << "08:60" << refused << "time";
    QTest::newRow("time, 12:05 am") << "call"
                                    << "12:05 am" << time(0, 5) << "";
    QTest::newRow("time, 12:30 pm") << "call"
                                    << "12:30 pm" << time(12, 30) << "";
}

void TypedDatesTest::typedTexts()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QVariant, stored);
    QFETCH(QString, what);

    QDateTimeEdit* edit = form->box(box);
    // Taken before typing, so that a refusal can be shown to have left the stored value alone.
    const QVariant before = form->stored(box);
    typeInto(edit, keys, form->other);
    if (stored.isValid()) {
        // Messages are compared first: an unexpected refusal then fails with its own text instead
        // of with a mere difference in values.
        QCOMPARE(texts(), QStringList());
        QCOMPARE(form->stored(box), stored);
        // Once read, the text is rewritten in the box's format: "1/5/2025 8:05" becomes
        // "01/05/2025 08:05:00".
        QCOMPARE(shown(edit), edit->locale().toString(edit->dateTime(), edit->displayFormat()));
        // False for the call box, which has no field to post. For the others the value must be the
        // same after the post as it was on leaving the box.
        if (FieldLink::of(edit)) {
            form->row.post();
            QCOMPARE(form->stored(box), stored);
        }
        return;
    }
    // Refused: told once, the text kept for correcting, the stored value as it was.
    const QString refusal =
        QStringLiteral("'%1' is not a valid %2. Type it as %3; the numbers may be separated by "
                       "/ - . : or a blank.")
            .arg(keys, what,
                 box == QLatin1String("alarm")   ? QStringLiteral("MM/DD/YYYY HH:MM:SS")
                 : box == QLatin1String("birth") ? QStringLiteral("MM/DD/YYYY")
                                                 : QStringLiteral("HH:MM:SS"));
    // Compares the whole list, so a second message for the same text fails too.
    QCOMPARE(texts(), QStringList{refusal});
    QCOMPARE(shown(edit), keys);
    QVERIFY(edit->hasFocus());
    QCOMPARE(form->stored(box), before);
    if (!FieldLink::of(edit))
        return;
    // Neither does a save take it.
    answers->clear();
    // The refused text is still in the box, and post() must throw rather than save the old value
    // as if nothing had been typed.
    QVERIFY_THROWS_EXCEPTION(std::exception, form->row.post());
    QCOMPARE(form->stored(box), before);
    QCOMPARE(shown(edit), keys);
    // The post reports by its exception alone; the message shown on leaving the box is not
    // repeated.
    QCOMPARE(texts(), QStringList());
}

// Return reads the text without the focus leaving the box: "12/15/2025 08:32" gains its seconds at
// once. The second half shows that a refusal by Return keeps the value accepted just before, not
// the one the row started with.
void TypedDatesTest::returnReadsOrRefusesAtOnce()
{
    QDateTimeEdit* alarm = form->alarm;
    alarm->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(alarm, QStringLiteral("12/15/2025 08:32"));
    QTest::keyClick(alarm, Qt::Key_Return);
    QCOMPARE(form->stored(QStringLiteral("alarm")),
             QVariant(wallClock(QDate(2025, 12, 15), QTime(8, 32))));
    QCOMPARE(shown(alarm), QStringLiteral("12/15/2025 08:32:00"));

    // The focus has not left the box, so nothing has selected the text again and the test does it
    // itself.
    QTest::keyClick(alarm, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(alarm, QStringLiteral("12/45/2025"));
    QTest::keyClick(alarm, Qt::Key_Return);
    QCOMPARE(texts().size(), 1);
    QCOMPARE(shown(alarm), QStringLiteral("12/45/2025"));
    QCOMPARE(form->stored(QStringLiteral("alarm")),
             QVariant(wallClock(QDate(2025, 12, 15), QTime(8, 32))));
}

void TypedDatesTest::refusedOnceThenTypedOver_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("leave"); // Tab, Return, or a click into the next box
    QTest::addColumn<QString>("after"); // typed once the box is up: a blank presses its OK
    QTest::addColumn<QVariant>("stored");

    const QVariant alarm(wallClock(QDate(2024, 6, 20), QTime(10, 30)));
    const QVariant birth(QDate(1990, 6, 20));
    // There is no Ctrl+A in this row, so it passes only if the refused text is selected when the
    // box closes. Otherwise the new keys would join "06/31/2024 10:30" instead of replacing it.
    QTest::newRow("Tab, then the date and time") << "alarm"
                                                 << "06/31/2024 10:30"
                                                 << "tab"
                                                 << " 06/20/2024 10:30:00\t" << alarm;
    // The literal is split after \x01 because a hex escape takes in every hex digit that follows;
    // joined up, the 06 of the date would become part of it.
    QTest::newRow("Tab, Ctrl+A, then the date and time") << "alarm"
                                                         << "13/20/2024"
                                                         << "tab"
                                                         << " \x01"
                                                            "06/20/2024 10:30:00\t"
                                                         << alarm;
    QTest::newRow("Return, then the date") << "birth"
                                           << "2/30/1990"
                                           << "return"
                                           << " 6/20/90\t" << birth;
    // 199 is refused as a three-digit year; the correction 06201990 is cut as 06 20 1990.
    QTest::newRow("a click elsewhere, then the date") << "birth"
                                                      << "6/20/199"
                                                      << "click"
                                                      << " 06201990\t" << birth;
}

void TypedDatesTest::refusedOnceThenTypedOver()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QString, leave);
    QFETCH(QString, after);
    QFETCH(QVariant, stored);

    // Real boxes, which take the focus from the picker while they are up.
    scoped.reset();
    // With the scoped answerer gone and no fallback either, messages come up as real boxes. The
    // guard puts the fallback back even when a failing check returns early.
    MessageAnswerer* const unexpected = Messages::setFallbackAnswerer(nullptr);
    const auto restore = qScopeGuard([unexpected] { Messages::setFallbackAnswerer(unexpected); });
    const ShownBoxes boxes;

    QDateTimeEdit* edit = form->box(box);
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, keys);
    // Must exist before the key or click below, since that call may not return until the box is
    // closed, and it is this object that closes it.
    const TypingAfterTheBox typing(after, &form->window);
    if (leave == QLatin1String("tab"))
        QTest::keyClick(edit, Qt::Key_Tab);
    else if (leave == QLatin1String("return"))
        QTest::keyClick(edit, Qt::Key_Return);
    else
        QTest::mouseClick(form->other, Qt::LeftButton);
    // QTRY_VERIFY runs the event loop while it waits, which keeps the typing steps going.
    QTRY_VERIFY(typing.done());
    QTRY_VERIFY(!QApplication::activeModalWidget());

    // One box in all: neither closing it, nor the focus moving back, nor the corrected text may
    // bring up another.
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().startsWith(QStringLiteral("'%1' is not a valid").arg(keys)),
             qPrintable(boxes.texts.first()));
    QCOMPARE(form->stored(box), stored);
    QCOMPARE(shown(edit), edit->locale().toString(edit->dateTime(), edit->displayFormat()));
    // Tab took the focus on, as from a text box.
    QVERIFY(!edit->hasFocus());
}

void TypedDatesTest::monthDayYearWhateverTheLocale_data()
{
    QTest::addColumn<bool>("withTime");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QString>("format");
    QTest::newRow("date picker") << false << false << "MM/dd/yyyy";
    QTest::newRow("bound date picker") << false << true << "MM/dd/yyyy";
    QTest::newRow("date-time picker") << true << false << "MM/dd/yyyy hh:mm:ss";
    QTest::newRow("bound date-time picker") << true << true << "MM/dd/yyyy hh:mm:ss";
}

void TypedDatesTest::monthDayYearWhateverTheLocale()
{
    QFETCH(bool, withTime);
    QFETCH(bool, bound);
    QFETCH(QString, format);

    // Made on a machine whose dates read day.month.year, with the format of its locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    QDateTimeEdit* edit =
        withTime ? new QDateTimeEdit(&form->window) : new QDateEdit(&form->window);
    // This box is a second one beside the form's own. When bound it shares ALARM or BIRTH with it,
    // so form->stored() still reads what was typed here.
    form->window.layout()->addWidget(edit);
    edit->show();
    if (bound)
        Binder::bind(edit, &form->source, withTime ? "ALARM" : "BIRTH");
    else
        TypedDateReader::on(edit);
    // The format comes from the Binder or the reader here, as the test sets none itself. It must
    // have replaced the German one the box was created with.
    QCOMPARE(edit->displayFormat(), format);

    // Month and day differ, so read in the German order this would be 7 April instead of 4 July.
    // The year 49 becomes 2049.
    typeInto(edit, withTime ? "7/4/49 13:05" : "7/4/49", form->other);
    const QDateTime typed = wallClock(QDate(2049, 7, 4), withTime ? QTime(13, 5) : QTime(0, 0));
    QCOMPARE(shown(edit), withTime ? "07/04/2049 13:05:00" : "07/04/2049");
    QCOMPARE(wallClock(edit->dateTime()), typed);
    if (bound)
        QCOMPARE(form->stored(withTime ? "alarm" : "birth"),
                 withTime ? QVariant(typed) : QVariant(typed.date()));
    // Entering it again keeps the format.
    edit->setFocus(Qt::TabFocusReason);
    QCOMPARE(edit->displayFormat(), format);
    QCOMPARE(texts(), QStringList());
}

void TypedDatesTest::anEmptyUnboundPickerTakesTypedDigits()
{
    // Left at its lowest date, a picker of the picker's own shows 09/14/1752.
    QDateEdit* day = new QDateEdit(&form->window);
    day->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    form->window.layout()->addWidget(day);
    day->show();
    BlankDate::prepare(day);
    // Trimmed because a blank box may show a space: Qt shows the special value text only when it
    // is not empty.
    QCOMPARE(shown(day).trimmed(), QString());
    QCOMPARE(BlankDate::read(day), QDate());

    typeInto(day, QStringLiteral("07042024"), form->other);
    QCOMPARE(shown(day), QStringLiteral("07/04/2024"));
    QCOMPARE(BlankDate::read(day), QDate(2024, 7, 4));

    // Typed over by month and day alone, it refuses: no part is made up.
    typeInto(day, QStringLiteral("0705"), form->other);
    // 0705 gives month 07 and day 05 but no year, so leaving the box refuses it once. The read
    // below must then throw without a message, and must not fall back to 07/04/2024.
    QCOMPARE(texts().size(), 1);
    answers->clear();
    QVERIFY_THROWS_EXCEPTION(std::exception, BlankDate::read(day));
    QCOMPARE(texts(), QStringList());

    // Showing a null date also clears the refused text, so the read after it gives a null date and
    // no longer throws.
    BlankDate::show(day, QDate());
    QCOMPARE(shown(day).trimmed(), QString());
    QCOMPARE(BlankDate::read(day), QDate());
}

void TypedDatesTest::theTextIsTypedWhereTheCursorIs()
{
    // A click places the cursor: the day is typed over, the rest stays.
    QDateEdit* birth = form->birth;
    QTest::mouseClick(birth->findChild<QLineEdit*>(), Qt::LeftButton);
    auto* line = birth->findChild<QLineEdit*>();
    // Set after the click, because entering the box selects its whole text. Characters 3 and 4 of
    // "03/04/2021" are the day, so typing 25 gives "03/25/2021".
    line->setSelection(3, 2);
    QTest::keyClicks(birth, QStringLiteral("25"));
    QCOMPARE(shown(birth), QStringLiteral("03/25/2021"));
    // The two backspaces take "21" off the end, leaving "03/25/20", and 19 completes the year to
    // 2019. Nothing is rewritten in between, since the box has not been left.
    QTest::keyClick(birth, Qt::Key_End);
    QTest::keyClick(birth, Qt::Key_Backspace);
    QTest::keyClick(birth, Qt::Key_Backspace);
    QTest::keyClicks(birth, QStringLiteral("19"));
    form->other->setFocus(Qt::TabFocusReason);
    QCOMPARE(form->stored(QStringLiteral("birth")), QVariant(QDate(2019, 3, 25)));
    QCOMPARE(texts(), QStringList());
}

void TypedDatesTest::enteringABoxSelectsItsText_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Tab") << "tab";
    QTest::newRow("Shift+Tab") << "backtab";
    QTest::newRow("a click") << "click";
}

// Entered by the keyboard or a click, the box's whole text is selected and typing replaces
// it: the picker selected the month alone, or put the cursor in front of the old date, and
// the typed date was put before it ("1201202612/17/2026").
void TypedDatesTest::enteringABoxSelectsItsText()
{
    QFETCH(QString, how);
    QDateEdit* birth = form->birth;
    auto* line = birth->findChild<QLineEdit*>();
    // The click lands two pixels from the left edge, where it would normally put the cursor in
    // front of the text. That is the place where typing without a selection would add to the old
    // date.
    if (how == QLatin1String("tab"))
        birth->setFocus(Qt::TabFocusReason);
    else if (how == QLatin1String("backtab"))
        birth->setFocus(Qt::BacktabFocusReason);
    else
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(2, line->height() / 2));
    QCoreApplication::processEvents();
    QCOMPARE(line->selectedText(), QStringLiteral("03/04/2021"));
    // Only the first key replaces the selection; the others must follow it, which fails if the
    // text is selected again while typing. The eight digits are cut as 12 01 2026, the first of
    // December.
    typeKeys(birth, QStringLiteral("12012026"));
    QCOMPARE(shown(birth), QStringLiteral("12012026"));
    form->other->setFocus(Qt::TabFocusReason);
    QCOMPARE(form->stored(QStringLiteral("birth")), QVariant(QDate(2026, 12, 1)));
    QCOMPARE(texts(), QStringList());
}

void TypedDatesTest::aTwoDigitYearBoxTakesOnlyTheYearsItShows_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("read"); // null: refused
    QTest::addColumn<QString>("shows");
    // The digits are cut as 12 12 3000. In this format the year would show as 00, which reads back
    // as 2000, so it is refused.
    QTest::newRow("year 3000 in digits alone") << "1212/3000" << QDate() << "";
    // 1949 would show as 49 and read back as 2049, and 2050 in the next row would come back as
    // 1950. The years the box can hold are 1950 to 2049.
    QTest::newRow("1949") << "12/12/1949" << QDate() << "";
    QTest::newRow("2050") << "12/12/2050" << QDate() << "";
    QTest::newRow("1950") << "12/12/1950" << QDate(1950, 12, 12) << "12/12/50";
    QTest::newRow("2049") << "12/12/2049" << QDate(2049, 12, 12) << "12/12/49";
    QTest::newRow("two digits") << "12/12/00" << QDate(2000, 12, 12) << "12/12/00";
}

// A box that shows the year with two digits takes only a year it shows back: 1212/3000
// showed "12/12/00" and was read back as 2000.
void TypedDatesTest::aTwoDigitYearBoxTakesOnlyTheYearsItShows()
{
    QFETCH(QString, keys);
    QFETCH(QDate, read);
    QFETCH(QString, shows);
    auto* day = new QDateEdit(&form->window);
    day->setDisplayFormat(QStringLiteral("MM/dd/yy"));
    form->window.layout()->addWidget(day);
    day->show();
    BlankDate::prepare(day);
    typeInto(day, keys, form->other);
    if (!read.isValid()) {
        // Refused as in the four-digit boxes: one message, the text kept, and a read that throws
        // for as long as that text stands.
        QCOMPARE(texts().size(), 1);
        QCOMPARE(shown(day), keys);
        answers->clear();
        QVERIFY_THROWS_EXCEPTION(std::exception, BlankDate::read(day));
        return;
    }
    QCOMPARE(texts(), QStringList());
    QCOMPARE(shown(day), shows);
    QCOMPARE(BlankDate::read(day), read);
}

void TypedDatesTest::blankStaysBlank()
{
    // Moves to the second row, whose fields are both null.
    form->row.next();
    for (QDateTimeEdit* box :
         {static_cast<QDateTimeEdit*>(form->alarm), static_cast<QDateTimeEdit*>(form->birth)}) {
        QCOMPARE(shown(box).trimmed(), QString());
        // Entering and leaving a blank box changes nothing.
        box->setFocus(Qt::TabFocusReason);
        form->other->setFocus(Qt::TabFocusReason);
        QCOMPARE(shown(box).trimmed(), QString());
        // Stepping from blank starts from today, not from the box's lowest date.
        const QDate before = QDate::currentDate();
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Up);
        QVERIFY(box->date() >= before && box->date() <= QDate::currentDate());
        // Emptied again it is blank, and stores null.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        form->other->setFocus(Qt::TabFocusReason);
        QCOMPARE(shown(box).trimmed(), QString());
        QVERIFY(DateEditLink::isBlank(box));
    }
    // The fields are checked as well as the boxes: today's date from the Up key must not have
    // stayed behind in the row.
    QVERIFY(form->row.fieldByName(QStringLiteral("ALARM")).isNull());
    QVERIFY(form->row.fieldByName(QStringLiteral("BIRTH")).isNull());
    QCOMPARE(texts(), QStringList());
    // Typed into and not yet read, a blank box is no longer blank (the required check).
    form->birth->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(form->birth, QStringLiteral("7/4/2024"));
    QVERIFY(!DateEditLink::isBlank(form->birth));
}

void TypedDatesTest::theCalendarOfABlankBoxOpensOnThisMonth_data()
{
    QTest::addColumn<bool>("popupFirst");
    QTest::newRow("a box with its calendar") << true;
    // As the user-defined date fields are made: it opened on January 100, the box's lowest.
    QTest::newRow("a calendar given after the reader") << false;
}

void TypedDatesTest::theCalendarOfABlankBoxOpensOnThisMonth()
{
    QFETCH(bool, popupFirst);
    QDateEdit box(&form->window);
    box.setCalendarPopup(popupFirst);
    // Qt shows this text in place of the date while the box is at its minimum, so a blank box is
    // really one at its lowest date. Its calendar would open there unless it is told otherwise.
    box.setSpecialValueText(QStringLiteral(" "));
    TypedDateReader::on(&box)->show(QDateTime());
    // For the second row this is where the box first gets its calendar, after the reader is
    // already attached and the box is blank.
    box.setCalendarPopup(true);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QDate before = QDate::currentDate();
    // Four pixels from the right edge is the drop-down arrow, which opens the calendar.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 4, box.height() / 2));
    QCalendarWidget* calendar = box.calendarWidget();
    QTRY_VERIFY(calendar->isVisible());
    // The month on show, as its first day. The lower limit comes from the date before the click
    // and the upper from now, so a month that ends during the run is allowed for. This variable
    // hides the function shown() in this test.
    const QDate shown(calendar->yearShown(), calendar->monthShown(), 1);
    QVERIFY(shown >= QDate(before.year(), before.month(), 1) && shown <= QDate::currentDate());
    // The calendar sits in a popup window of its own, which is closed here so that it does not
    // stay open over the next test.
    calendar->window()->hide();
}

void TypedDatesTest::pairReadsBothPickers_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QDateTime>("value"); // null with a refusal: refused
    QTest::addColumn<bool>("refused");

    QTest::newRow("both typed with separators")
        << "12-15-2025"
        << "08.32" << wallClock(QDate(2025, 12, 15), QTime(8, 32)) << false;
    QTest::newRow("two-digit year, time digits alone")
        << "12/15/25"
        << "083217" << wallClock(QDate(2025, 12, 15), QTime(8, 32, 17)) << false;
    // With no date the pair's value is null even though a time was typed, and that is not a
    // refusal.
    QTest::newRow("blank date: no time") << ""
                                         << "08:32" << QDateTime() << false;
    QTest::newRow("date refused") << "12/32/2025"
                                  << "08:32" << QDateTime() << true;
    // The numbers are good and only the suffix is not: xm is neither am nor pm, and it is not
    // skipped over.
    QTest::newRow("time refused") << "12/15/2025"
                                  << "8:32 xm" << QDateTime() << true;
}

void TypedDatesTest::pairReadsBothPickers()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QDateTime, value);
    QFETCH(bool, refused);

    DateTimePickerPair& pair = *form->pair;
    // A start value unlike the expected ones, so keys that went nowhere would show up as 1 May
    // 2013, 10:00.
    pair.show(wallClock(QDate(2013, 5, 1), QTime(10, 0)));
    // Entering the time picker leaves the date picker, but the time picker itself is not left.
    // value() therefore has to read text that is still being typed.
    for (const auto& [picker, keys] : {std::pair<QDateTimeEdit*, QString>{pair.date(), date},
                                       std::pair<QDateTimeEdit*, QString>{pair.time(), time}}) {
        picker->setFocus(Qt::TabFocusReason);
        // Entering the picker has selected its text, so a single Delete empties it.
        if (keys.isEmpty())
            QTest::keyClick(picker, Qt::Key_Delete);
        else
            QTest::keyClicks(picker, keys);
    }
    // Only the exception is checked here. A refused date may already have brought up its message
    // when the focus moved to the time picker, while a refused time has not been left yet.
    if (refused) {
        QVERIFY_THROWS_EXCEPTION(std::exception, pair.value());
        return;
    }
    QCOMPARE(pair.value(), value);
    QCOMPARE(texts(), QStringList());
}

void TypedDatesTest::wallClockInEveryZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    // UTC has no daylight saving and shows the plain case; New York has the missing hour the test
    // is about.
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("New York") << QByteArray("America/New_York");
}

void TypedDatesTest::wallClockInEveryZone()
{
    QFETCH(QByteArray, zone);
    // Holds for the rest of the test. The form was already built by init(), before the zone
    // changed.
    const test::ScopedTimeZone local(zone.constData());
    // 02:30 did not happen in New York on 10 March 2024: clocks went from 02:00 to 03:00.
    const QDateTime inTheGap = wallClock(QDate(2024, 3, 10), QTime(2, 30));
    // The value first goes in through the field, so this checks the display alone; typing comes
    // after it. Treated as local time, 02:30 would not exist on that day and would have to be
    // moved.
    form->row.edit();
    form->row.fieldByName(QStringLiteral("ALARM")).setValue(inTheGap);
    form->row.post();
    QCOMPARE(shown(form->alarm), QStringLiteral("03/10/2024 02:30:00"));

    // 02:45 falls in the missing hour too, so reading the text, storing it and showing it again
    // must all do without the local zone.
    typeInto(form->alarm, QStringLiteral("03/10/2024 02:45"), form->other);
    form->row.post();
    QCOMPARE(form->stored(QStringLiteral("alarm")),
             QVariant(wallClock(QDate(2024, 3, 10), QTime(2, 45))));
    QCOMPARE(shown(form->alarm), QStringLiteral("03/10/2024 02:45:00"));

    DateTimePickerPair& pair = *form->pair;
    pair.show(inTheGap);
    QCOMPARE(shown(pair.date()), QStringLiteral("03/10/2024"));
    QCOMPARE(shown(pair.time()), QStringLiteral("02:30:00"));
    QCOMPARE(pair.value(), inTheGap);
    // Checked by itself because comparing two QDateTime values compares moments, not how they are
    // kept. Wall-clock values are kept as UTC, where no hour is skipped or repeated.
    QCOMPARE(pair.value().timeSpec(), Qt::UTC);
    QCOMPARE(texts(), QStringList());
}

// The class with Q_OBJECT stands in this .cpp and not in a header, so the moc output has to be
// included below it.
FIRE_TEST_MAIN(TypedDatesTest)
#include "tst_typeddates.moc"
