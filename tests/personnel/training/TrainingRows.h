// Rows the training tests start from: training codes, members and courses written straight
// into the test database, and the rows read back as text.
#pragma once

#include "core/app/TdmMain.h"
#include "platform/ui/Messages.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestEnvironment.h"

#include <memory>
#include <QString>
#include <QStringList>

namespace fire::test {

// The texts of the message boxes shown, in order.
inline QStringList shownTexts(const ScriptedAnswerer& answerer)
{
    QStringList texts;
    for (const MessageRequest& request : answerer.shown())
        texts << request.text;
    return texts;
}

// The user the training windows act for, holding (3,5) unless a test takes it away.
inline constexpr int trainingUser = 7;

// The training module's surroundings: a test database, the main module naming the user, the
// code lists of courses and details, two departments' members.
class TrainingRows {
public:
    TrainingRows()
    {
        main = std::make_unique<TdmMain>();
        main->UserID = trainingUser;
        dmMain = main.get();
        tdb = std::make_unique<TestDatabase>();
        tdb->exec(QStringLiteral("INSERT INTO OVUSERS (USERID, USERNAME) VALUES (7, 'TRAINER')"));
        TestAccess::grant(trainingUser, 3, 5, 1);
        // The fixture's own rows keep below the keys the module draws.
        for (const char* generator : {"TNGCOURSE_GEN", "TNGCOMPANY_GEN", "TNGTRAINER_GEN",
                                      "TNGDETAILS_GEN", "TNGATTENDANCE_GEN"})
            tdb->exec(QStringLiteral("SET GENERATOR %1 TO 1000").arg(QLatin1String(generator)));
        // clang-format off
        const char* codes[][3] = {
            {"198", "1", "COMPANY DRILL"}, {"198", "2", "CENTER CLASS"}, {"198", "3", "SEMINAR"},
            {"197", "A", "A SHIFT"}, {"197", "B", "B SHIFT"}, {"197", "C", "C SHIFT"},
            {"125", "HM", "HAZMAT"}, {"125", "EM", "EMS"},
            {"167", "ST1", "STATION ONE"}, {"167", "CTR", "TRAINING CENTER"},
            {"195", "PUMP", "PUMP OPERATIONS"}, {"195", "LAD", "LADDERS"},
            {"131", "CL", "CLASS"}, {"131", "DR", "DRILL"},
        };
        // clang-format on
        for (const auto& code : codes)
            tdb->exec(
                QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) "
                               "VALUES (%1, '%2', '%3')")
                    .arg(QLatin1String(code[0]), QLatin1String(code[1]), QLatin1String(code[2])));
        member(41, "11001", "0041", "ANN", "BAKER");
        member(42, "11001", "0042", "BOB", "COLE");
        // The same number in another department.
        member(43, "22002", "0041", "CARL", "DUNN");
    }
    ~TrainingRows()
    {
        tdb.reset();
        dmMain = nullptr;
    }

    void member(int id, const char* fdid, const char* number, const char* first, const char* last)
    {
        tdb->exec(QStringLiteral("INSERT INTO NAME (NAME_ID, FIRST_NAME, LAST_NAME) VALUES "
                                 "(%1, '%2', '%3')")
                      .arg(id + 1000)
                      .arg(QLatin1String(first), QLatin1String(last)));
        tdb->exec(QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, NAME_ID, "
                                 "STATUSCDE) VALUES (%1, '%2', '%3', %4, '1')")
                      .arg(id)
                      .arg(QLatin1String(fdid), QLatin1String(number))
                      .arg(id + 1000));
    }

    // A stored course; the date as 'YYYY-MM-DD HH:MM:SS'.
    void course(int id, const QString& when, const QString& shift, const QString& type,
                const QString& location = QStringLiteral("ST1"),
                const QString& hours = QStringLiteral("3"))
    {
        tdb->exec(QStringLiteral("INSERT INTO TRAINING (COURSEID, COURSEDATETIME, SHIFT, "
                                 "TRAININGTYPECDE, TRAININGCATEGORYCDE, LOCATIONCDE, "
                                 "COURSE_HOURS) VALUES (%1, '%2', '%3', '%4', 'HM', '%5', '%6')")
                      .arg(id)
                      .arg(when, shift, type, location, hours));
    }

    // Takes the (3,5) right away from the user.
    void denyChanges()
    {
        tdb->exec(QStringLiteral("UPDATE OVITEMS SET ITEMACCESS = 3 WHERE USERID = 7 AND "
                                 "MODULEID = 3 AND ITEMID = 5"));
    }

    int count(const char* table)
    {
        return tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
            .toInt();
    }

    QStringList rows(const QString& sql) { return rowsAsText(tdb->db(), sql); }

    // The actions of the audit trail, in the order they were written.
    QStringList audit(int courseId)
    {
        return rows(QStringLiteral("SELECT FORMNAME || '|' || USERID FROM TRAINING_AUDIT_TRAIL "
                                   "WHERE COURSEID = %1 ORDER BY DATETIME")
                        .arg(courseId));
    }

    std::unique_ptr<TdmMain> main;
    std::unique_ptr<TestDatabase> tdb;
};

} // namespace fire::test
