/*
 * Supplies test rows for typing over a stored date-time and sends the keystrokes to the two
 * pickers. With storedDay 2024-02-29 the first row types "03012024" and expects "2024-03-01
 * 10:30:15".
 */
#include "tests/support/TypedPickers.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QTest>

namespace fire::test {

const char* const typedTime = "103015";

void addTypedDateTimeRows(const QDate& storedDay)
{
    QTest::addColumn<QString>("dateKeys");
    QTest::addColumn<QString>("storedStamp");
    const QDate next = storedDay.addDays(1);
    const QString at = QStringLiteral(" 10:30:15");
    QTest::newRow("date and time")
        << next.toString(QStringLiteral("MMddyyyy")) << next.toString(Qt::ISODate) + at;
    QTest::newRow("time alone") << QString() << storedDay.toString(Qt::ISODate) + at;
}

void typeDateAndTime(QDateTimeEdit* date, const QString& dateKeys, QDateTimeEdit* time,
                     const QString& timeKeys)
{
    QWidget* window = date->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Focus gained by Tab selects the picker's first section, where typing must begin.
    date->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(date, dateKeys);
    QTest::keyClick(date, Qt::Key_Tab);
    // Tab may only move to the date's next section, so the focus is set explicitly.
    time->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(time, timeKeys);
}

} // namespace fire::test
