// Date and time boxes as the user types into them: every separator, two- and four-digit
// years and digits alone read into the stored value; a text that cannot be read is refused
// with a message, stays in the box, and the post refuses it too. Values are wall-clock in
// every zone: 02:30 on a New York daylight-saving day shows, types and saves as 02:30.
#include "platform/data/ClientDataSet.h"
#include "platform/data/WallClock.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DateEditLink.h"
#include "platform/ui/DateTimePickerPair.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TypedDateReader.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"

#include <memory>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace fire;

namespace {

const QDateTime storedAlarm = wallClock(QDate(2020, 1, 2), QTime(3, 4, 5));
const QDate storedBirth(2021, 3, 4);
const QTime storedCall(6, 7, 8);

// One incident row: an alarm timestamp and a birth date, each in its box; a call time box
// and a date-time picker pair of their own.
struct Form {
    ClientDataSet row;
    DataSource source{&row};
    QWidget window;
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
        test::TestRows::add(row, fields, {storedAlarm, storedBirth});
        test::TestRows::add(row, fields, {QVariant(), QVariant()});
        row.commitUpdates();
        row.first();

        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w :
             std::initializer_list<QWidget*>{other, alarm, birth, call, pairDate, pairTime})
            layout->addWidget(w);
        alarm->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
        birth->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        call->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        Binder::bind(alarm, &source, QStringLiteral("ALARM"));
        Binder::bind(birth, &source, QStringLiteral("BIRTH"));
        call->setTime(storedCall);
        TypedDateReader::on(call);
        pair = std::make_unique<DateTimePickerPair>(pairDate, pairTime);
    }

    QDateTimeEdit* box(const QString& name) const
    {
        return name == QLatin1String("alarm")   ? alarm
               : name == QLatin1String("birth") ? static_cast<QDateTimeEdit*>(birth)
                                                : static_cast<QDateTimeEdit*>(call);
    }
    // A time box stands alone: what it holds.
    QVariant stored(const QString& name) const
    {
        return name == QLatin1String("call") ? QVariant(call->time())
                                             : row.fieldByName(name.toUpper()).value();
    }
};

QString shown(const QDateTimeEdit* box)
{
    return box->findChild<QLineEdit*>()->text();
}

// Enters the box by the keyboard, types the keys and leaves it.
void typeInto(QDateTimeEdit* box, const QString& keys, QWidget* next)
{
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, keys);
    next->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

} // namespace

class TypedDatesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedTexts_data();
    void typedTexts();
    void returnReadsOrRefusesAtOnce();
    void theTextIsTypedWhereTheCursorIs();
    void blankStaysBlank();
    void theCalendarOfABlankBoxOpensOnThisMonth();
    void pairReadsBothPickers_data();
    void pairReadsBothPickers();
    void wallClockInEveryZone_data();
    void wallClockInEveryZone();

private:
    QStringList texts() const
    {
        QStringList list;
        for (const MessageRequest& request : answers->shown())
            list << request.text;
        return list;
    }

    std::unique_ptr<Form> form;
    std::unique_ptr<ScriptedAnswerer> answers;
    std::unique_ptr<ScopedAnswerer> scoped;
};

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
    form.reset();
    scoped.reset();
    answers.reset();
}

void TypedDatesTest::typedTexts_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QVariant>("stored"); // null: refused
    QTest::addColumn<QString>("what");    // the refusal's words for the box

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
    QTest::newRow("blanks") << "alarm"
                            << "12 15 2025  8 32 17" << at(2025, 12, 15, 8, 32, 17) << "";
    QTest::newRow("one digit parts, no seconds") << "alarm"
                                                 << "1/5/2025 8:05" << at(2025, 1, 5, 8, 5) << "";
    QTest::newRow("date alone is midnight") << "alarm"
                                            << "12/15/2025" << at(2025, 12, 15) << "";
    QTest::newRow("two-digit year 25") << "alarm"
                                       << "12/15/25 23:59" << at(2025, 12, 15, 23, 59) << "";
    QTest::newRow("two-digit year 49") << "alarm"
                                       << "1/2/49 0:00" << at(2049, 1, 2) << "";
    QTest::newRow("two-digit year 50") << "alarm"
                                       << "1/2/50 13:00" << at(1950, 1, 2, 13) << "";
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

    const auto on = [](int y, int mo, int d) { return QVariant(QDate(y, mo, d)); };
    QTest::newRow("date, four-digit year") << "birth"
                                           << "07/04/1949" << on(1949, 7, 4) << "";
    QTest::newRow("date, dashes, 49") << "birth"
                                      << "7-4-49" << on(2049, 7, 4) << "";
    QTest::newRow("date, dots, 50") << "birth"
                                    << "07.04.50" << on(1950, 7, 4) << "";
    QTest::newRow("date, blanks") << "birth"
                                  << "7 4 2024" << on(2024, 7, 4) << "";
    QTest::newRow("date, digits alone") << "birth"
                                        << "070450" << on(1950, 7, 4) << "";
    QTest::newRow("date, 29 February of a leap year") << "birth"
                                                      << "2/29/2024" << on(2024, 2, 29) << "";
    QTest::newRow("date, 29 February of a common year") << "birth"
                                                        << "2/29/2023" << refused << "date";
    QTest::newRow("date with a time") << "birth"
                                      << "7/4/2024 10:00" << refused << "date";

    const auto time = [](int h, int mi, int s = 0) { return QVariant(QTime(h, mi, s)); };
    QTest::newRow("time, colons") << "call"
                                  << "08:32:17" << time(8, 32, 17) << "";
    QTest::newRow("time, dots, one digit") << "call"
                                           << "8.5" << time(8, 5) << "";
    QTest::newRow("time, digits alone") << "call"
                                        << "0832" << time(8, 32) << "";
    QTest::newRow("time, no minute 60") << "call"
                                        << "08:60" << refused << "time";
}

void TypedDatesTest::typedTexts()
{
    QFETCH(QString, box);
    QFETCH(QString, keys);
    QFETCH(QVariant, stored);
    QFETCH(QString, what);

    QDateTimeEdit* edit = form->box(box);
    const QVariant before = form->stored(box);
    typeInto(edit, keys, form->other);
    if (stored.isValid()) {
        QCOMPARE(texts(), QStringList());
        QCOMPARE(form->stored(box), stored);
        QCOMPARE(shown(edit), edit->locale().toString(edit->dateTime(), edit->displayFormat()));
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
    QCOMPARE(texts(), QStringList{refusal});
    QCOMPARE(shown(edit), keys);
    QVERIFY(edit->hasFocus());
    QCOMPARE(form->stored(box), before);
    if (!FieldLink::of(edit))
        return;
    // Neither does a save take it.
    answers->clear();
    QVERIFY_THROWS_EXCEPTION(std::exception, form->row.post());
    QCOMPARE(form->stored(box), before);
    QCOMPARE(shown(edit), keys);
    QCOMPARE(texts(), QStringList());
}

void TypedDatesTest::returnReadsOrRefusesAtOnce()
{
    QDateTimeEdit* alarm = form->alarm;
    alarm->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(alarm, QStringLiteral("12/15/2025 08:32"));
    QTest::keyClick(alarm, Qt::Key_Return);
    QCOMPARE(form->stored(QStringLiteral("alarm")),
             QVariant(wallClock(QDate(2025, 12, 15), QTime(8, 32))));
    QCOMPARE(shown(alarm), QStringLiteral("12/15/2025 08:32:00"));

    QTest::keyClick(alarm, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(alarm, QStringLiteral("12/45/2025"));
    QTest::keyClick(alarm, Qt::Key_Return);
    QCOMPARE(texts().size(), 1);
    QCOMPARE(shown(alarm), QStringLiteral("12/45/2025"));
    QCOMPARE(form->stored(QStringLiteral("alarm")),
             QVariant(wallClock(QDate(2025, 12, 15), QTime(8, 32))));
}

void TypedDatesTest::theTextIsTypedWhereTheCursorIs()
{
    // A click places the cursor: the day is typed over, the rest stays.
    QDateEdit* birth = form->birth;
    QTest::mouseClick(birth->findChild<QLineEdit*>(), Qt::LeftButton);
    auto* line = birth->findChild<QLineEdit*>();
    line->setSelection(3, 2);
    QTest::keyClicks(birth, QStringLiteral("25"));
    QCOMPARE(shown(birth), QStringLiteral("03/25/2021"));
    QTest::keyClick(birth, Qt::Key_End);
    QTest::keyClick(birth, Qt::Key_Backspace);
    QTest::keyClick(birth, Qt::Key_Backspace);
    QTest::keyClicks(birth, QStringLiteral("19"));
    form->other->setFocus(Qt::TabFocusReason);
    QCOMPARE(form->stored(QStringLiteral("birth")), QVariant(QDate(2019, 3, 25)));
    QCOMPARE(texts(), QStringList());
}

void TypedDatesTest::blankStaysBlank()
{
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
    QVERIFY(form->row.fieldByName(QStringLiteral("ALARM")).isNull());
    QVERIFY(form->row.fieldByName(QStringLiteral("BIRTH")).isNull());
    QCOMPARE(texts(), QStringList());
    // Typed into and not yet read, a blank box is no longer blank (the required check).
    form->birth->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(form->birth, QStringLiteral("7/4/2024"));
    QVERIFY(!DateEditLink::isBlank(form->birth));
}

void TypedDatesTest::theCalendarOfABlankBoxOpensOnThisMonth()
{
    QDateEdit box(&form->window);
    box.setCalendarPopup(true);
    box.setSpecialValueText(QStringLiteral(" "));
    TypedDateReader::on(&box)->show(QDateTime());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QDate before = QDate::currentDate();
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 4, box.height() / 2));
    QCalendarWidget* calendar = box.calendarWidget();
    QTRY_VERIFY(calendar->isVisible());
    const QDate shown(calendar->yearShown(), calendar->monthShown(), 1);
    QVERIFY(shown >= QDate(before.year(), before.month(), 1) && shown <= QDate::currentDate());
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
    QTest::newRow("blank date: no time") << ""
                                         << "08:32" << QDateTime() << false;
    QTest::newRow("date refused") << "12/32/2025"
                                  << "08:32" << QDateTime() << true;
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
    pair.show(wallClock(QDate(2013, 5, 1), QTime(10, 0)));
    for (const auto& [picker, keys] : {std::pair<QDateTimeEdit*, QString>{pair.date(), date},
                                       std::pair<QDateTimeEdit*, QString>{pair.time(), time}}) {
        picker->setFocus(Qt::TabFocusReason);
        if (keys.isEmpty())
            QTest::keyClick(picker, Qt::Key_Delete);
        else
            QTest::keyClicks(picker, keys);
    }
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
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("New York") << QByteArray("America/New_York");
}

void TypedDatesTest::wallClockInEveryZone()
{
    QFETCH(QByteArray, zone);
    const test::ScopedTimeZone local(zone.constData());
    // 02:30 did not happen in New York on 10 March 2024: clocks went from 02:00 to 03:00.
    const QDateTime inTheGap = wallClock(QDate(2024, 3, 10), QTime(2, 30));
    form->row.edit();
    form->row.fieldByName(QStringLiteral("ALARM")).setValue(inTheGap);
    form->row.post();
    QCOMPARE(shown(form->alarm), QStringLiteral("03/10/2024 02:30:00"));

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
    QCOMPARE(pair.value().timeSpec(), Qt::UTC);
    QCOMPARE(texts(), QStringList());
}

FIRE_TEST_MAIN(TypedDatesTest)
#include "tst_typeddates.moc"
