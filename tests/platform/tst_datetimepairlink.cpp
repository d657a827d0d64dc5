// A date picker and a time picker bound together to one date-time field: the pair shows the
// row, what is typed into either is the user's change before it is written (the window asks
// before dropping it), and leaving the picker writes the date joined with the time; a blank
// date writes null. Such pairs used to be filled and read back by hand, so typing there
// counted as nothing.
#include "platform/data/ClientDataSet.h"
#include "platform/ui/DateTimePairLink.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UnsavedChanges.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"

#include <memory>
#include <QDateEdit>
#include <QLineEdit>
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

    explicit CallForm(Calls& calls)
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{date, time, other})
            layout->addWidget(w);
        new DateTimePairLink(date, time, &calls.source, QStringLiteral("RECEIVED"));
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

FIRE_TEST_MAIN(DateTimePairLinkTest)
#include "tst_datetimepairlink.moc"
