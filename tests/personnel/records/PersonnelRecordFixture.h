// A personnel register for the record tests: members with names and detail rows, the
// rights of the personnel window, and the default department.
#pragma once

#include "core/app/TUserPref.h"
#include "platform/ui/Messages.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WindowTestFixture.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace fire::test {

class PersonnelRecordFixture {
public:
    explicit PersonnelRecordFixture(TestDatabase& tdb) : tdb_(tdb) {}

    // A NAME row.
    void addName(int nameId, const char* last, const char* first);
    // A member of a department on a name row.
    void addMember(int id, const char* fdid, const char* number, int nameId);
    // A detail row of a text-keyed table.
    void addDetail(const char* table, const char* key, int keyValue, int member);
    // The default department of the preferences.
    void setDefaultFDID(const QString& fdid);
    // Every right of the personnel window (and the incident side's basic window) but those
    // listed as module*100+item.
    void grantAllBut(const QList<int>& refused = {});

    QStringList rows(const QString& sql) const;
    // Into a box of the window by the keyboard, the keys typed over what it shows, out to the
    // next box.
    static void typeAndLeave(QWidget* window, const char* box, const QString& keys,
                             const char* next);
    // The texts of the boxes shown, in order.
    static QStringList texts(const ScriptedAnswerer& answers);
    int count(const char* table) const;

private:
    TestDatabase& tdb_;
};

inline void PersonnelRecordFixture::addName(int nameId, const char* last, const char* first)
{
    tdb_.exec(QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME, "
                             "SOCIAL_SECURITY_NUMBER, DRIVERS_LICENSE_NUMBER) VALUES "
                             "(%1, '%2', '%3', '0', '0')")
                  .arg(nameId)
                  .arg(QLatin1String(last), QLatin1String(first)));
}

inline void PersonnelRecordFixture::addMember(int id, const char* fdid, const char* number,
                                              int nameId)
{
    tdb_.exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, STATUSCDE) "
                             "VALUES (%1, '%2', '%3', %4, '1')")
                  .arg(id)
                  .arg(QLatin1String(fdid), QLatin1String(number))
                  .arg(nameId));
}

inline void PersonnelRecordFixture::addDetail(const char* table, const char* key, int keyValue,
                                              int member)
{
    tdb_.exec(QStringLiteral("INSERT INTO %1 (%2, PERSONNELNO) VALUES (%3, '%4')")
                  .arg(QLatin1String(table), QLatin1String(key))
                  .arg(keyValue)
                  .arg(member));
}

inline void PersonnelRecordFixture::setDefaultFDID(const QString& fdid)
{
    TUserPref::Values values;
    values.defaultFDID = fdid;
    TUserPref::Write(TUserPref::Compose(values));
}

inline void PersonnelRecordFixture::grantAllBut(const QList<int>& refused)
{
    const int rights[] = {101, 106, 107, 108, 109, 110, 112, 113, 116, 6, 10};
    for (int right : rights)
        TestAccess::grant(0, right / 100, right % 100, refused.contains(right) ? 3 : 1);
}

inline void PersonnelRecordFixture::typeAndLeave(QWidget* window, const char* box,
                                                 const QString& keys, const char* next)
{
    // Focus moves only in the active window (a picker shown before may have taken it).
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the window did not become active");
    auto* control = window->findChild<QWidget*>(QString::fromLatin1(box));
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(control, keys);
    window->findChild<QWidget*>(QString::fromLatin1(next))->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

inline QStringList PersonnelRecordFixture::rows(const QString& sql) const
{
    return rowsAsText(tdb_.db(), sql);
}

inline QStringList PersonnelRecordFixture::texts(const ScriptedAnswerer& answers)
{
    return WindowTestFixture::texts(answers);
}

inline int PersonnelRecordFixture::count(const char* table) const
{
    return tdb_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

} // namespace fire::test
