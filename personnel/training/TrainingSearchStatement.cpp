/*
 * Turns the criteria of a training search into SQL, once as text for the user to read and once as
 * a statement to run. Alternatives within a kind are joined by OR, and the kinds by AND. The
 * preview writes values into the text, while Build puts a parameter name there and collects the
 * value beside it, in the same pass. Both take their columns from one table indexed by kind. Build
 * also adds the form type's restriction and changes the view when members are searched for.
 */
#include "personnel/training/TrainingSearchStatement.h"

#include "platform/data/LikePattern.h"
#include "platform/data/WallClock.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace fire {

namespace {

using TrainingKind = TrainingSearchCriteria::Kind;
using TrainingEntry = TrainingSearchCriteria::Entry;

// Where the alternatives of a kind are tested: a column of the view, or of a table whose
// rows name the course.
struct TrainingKindColumn {
    // Documents which kind the row is for; the lookup goes by position and does not compare it.
    TrainingKind kind;
    const char* column;
    const char* table; // nullptr: the view's own column
};

// clang-format off
const TrainingKindColumn trainingKindColumns[] = {
    {TrainingKind::CourseDate, "COURSEDATETIME", nullptr},
    {TrainingKind::Shift, "SHIFT", nullptr},
    {TrainingKind::TrainingType, "TRAININGTYPECDE", nullptr},
    {TrainingKind::TrainingCategory, "TRAININGCATEGORYCDE", nullptr},
    {TrainingKind::Location, "LOCATIONCDE", nullptr},
    {TrainingKind::OldCourseId, "OLD_COURSEID", nullptr},
    {TrainingKind::Company, "COMPANY", "TRAINING_COMPANY"},
    {TrainingKind::OutsideTrainer, "COMPANY", "TRAINING_TRAINER"},
    {TrainingKind::Subject, "SUBJECTCDE", "TRAINING_DETAILS"},
    {TrainingKind::PersonnelNumber, "EMPLOYEE_ID", "TRAINING_ATTENDANCE"},
};
// clang-format on

// The order the statement joins the kinds in.
const TrainingKind trainingStatementOrder[] = {
    TrainingKind::Subject,      TrainingKind::PersonnelNumber,  TrainingKind::OutsideTrainer,
    TrainingKind::Company,      TrainingKind::CourseDate,       TrainingKind::Shift,
    TrainingKind::TrainingType, TrainingKind::TrainingCategory, TrainingKind::Location,
    TrainingKind::OldCourseId};

// The outside trainer's name column holds 30 characters.
constexpr int trainerNameLength = 30;

// The enum value is the index, so the table rows must stand in enum order: Company is 6 and takes
// the seventh row. A new kind needs its row at the same place, and KindCount itself would read
// past the end.
const TrainingKindColumn& trainingColumnOf(TrainingKind kind)
{
    return trainingKindColumns[static_cast<int>(kind)];
}

QString trainingQuoted(const QString& text)
{
    // Doubles inner quotes, so O'Brien becomes 'O''Brien'. The copy is needed because replace
    // changes the string it is called on.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

QDateTime trainingDayStart(const QVariant& day)
{
    return wallClock(day.toDate(), QTime(0, 0, 0));
}

QDateTime trainingDayEnd(const QVariant& day)
{
    // Together with the day start this makes the last day count in full: a range from May 3 to May
    // 3 runs from 00:00:00 to 23:59:59 instead of being a single instant.
    return wallClock(day.toDate(), QTime(23, 59, 59));
}

// One alternative as the preview shows it, its values written out.
QString shownTrainingCondition(TrainingKind kind, const TrainingEntry& entry)
{
    const QString column = QString::fromLatin1(trainingColumnOf(kind).column);
    switch (kind) {
    case TrainingKind::CourseDate: {
        const QString format = QStringLiteral("MM/dd/yyyy hh:mm:ss");
        return QStringLiteral("%1 BETWEEN '%2' AND '%3'")
            .arg(column, trainingDayStart(entry.value).toString(format),
                 trainingDayEnd(entry.until).toString(format));
    }
    // The user's text is a prefix here, so Acme is shown as LIKE 'Acme%'.
    case TrainingKind::OutsideTrainer:
        return column + QStringLiteral(" LIKE ") +
               trainingQuoted(entry.value.toString() + QLatin1Char('%'));
    case TrainingKind::PersonnelNumber:
        return column + QStringLiteral(" = ") + QString::number(entry.value.toInt());
    default:
        return column + QStringLiteral(" = ") + trainingQuoted(entry.value.toString());
    }
}

// One alternative with its values as parameters.
QString trainingCondition(TrainingKind kind, const TrainingEntry& entry,
                          TrainingSearchStatement& statement)
{
    const auto param = [&](const QVariant& value) {
        // The name comes from the count before the append, giving P0, P1, P2 and so on. As the one
        // list serves the whole statement, names do not repeat across kinds.
        const QString name = QStringLiteral("P%1").arg(statement.params.size());
        statement.params << qMakePair(name, value);
        return name;
    };
    const QString column = QString::fromLatin1(trainingColumnOf(kind).column);
    switch (kind) {
    case TrainingKind::CourseDate: {
        // Separate statements fix the numbering: the start takes the lower number and the end the
        // next one. Inside a single call the order of evaluation would be open.
        const QString from = param(trainingDayStart(entry.value));
        const QString to = param(trainingDayEnd(entry.until));
        return QStringLiteral("(%1 >= :%2 AND %1 <= :%3)").arg(column, from, to);
    }
    case TrainingKind::OutsideTrainer:
        // The pattern is built from the user's text and then bound like other values, with the
        // column's length passed along for the condition.
        return LikePattern::condition(
            column, param(LikePattern::beginsWith(entry.value.toString())), trainerNameLength);
    case TrainingKind::PersonnelNumber:
        return QStringLiteral("%1 = :%2").arg(column, param(entry.value.toInt()));
    default:
        return QStringLiteral("%1 = :%2").arg(column, param(entry.value.toString()));
    }
}

QString trainingRestriction(const QString& formType, TrainingSearchStatement& statement)
{
    const QString excluded = TrainingSearchStatement::ExcludedType(formType);
    // No restriction means no parameter either; a value without its marker in the text would leave
    // the two out of step. EXCLUDEDTYPE cannot clash with the numbered P names.
    if (excluded.isEmpty())
        return {};
    statement.params << qMakePair(QStringLiteral("EXCLUDEDTYPE"), QVariant(excluded));
    return QStringLiteral("TRAININGTYPECDE <> :EXCLUDEDTYPE");
}

} // namespace

QString TrainingSearchStatement::Base()
{
    // Build searches this text for " from TRAININGVIEWWDETAILS ", blanks included, to change the
    // view. Altering the spacing or case here would make that replacement silently do nothing.
    return QStringLiteral("SELECT  COURSEID, TRAININGTYPECDE, COURSEDATETIME, SHIFT, "
                          "LOCATATION_DESCRIPTION, CATEGORY_DESCRIPTION, TYPE_DESCRIPTION, "
                          "SUBJECT, CLASSDRILL_DESCRIPTION, OLD_COURSEID from "
                          "TRAININGVIEWWDETAILS ");
}

// Rules out the opposite type instead of demanding the form's own, so a course of type "3" is
// found from form "1" as well as from form "2".
QString TrainingSearchStatement::ExcludedType(const QString& formType)
{
    if (formType == QLatin1String("1"))
        return QStringLiteral("2");
    if (formType == QLatin1String("2"))
        return QStringLiteral("1");
    return {};
}

QString TrainingSearchStatement::Caption(const QString& formType)
{
    if (formType == QLatin1String("1"))
        return QStringLiteral("Search for a Company Training Record");
    if (formType == QLatin1String("2"))
        return QStringLiteral("Search for a Center Based Training Record");
    return QStringLiteral("Search for a Training Record");
}

QString TrainingSearchStatement::Preview(const TrainingSearchCriteria& criteria)
{
    // Kinds appear in enum order and columns of other tables stand without their subquery, so this
    // text is for reading and differs from what Build produces.
    QStringList lines{Base()};
    bool first = true;
    for (int k = 0; k < TrainingSearchCriteria::KindCount; ++k) {
        const TrainingKind kind = static_cast<TrainingKind>(k);
        const QList<TrainingEntry>& list = criteria.of(kind);
        for (int i = 0; i < list.size(); ++i) {
            // Shifts A and B with location X give three lines: WHERE (SHIFT = 'A', then OR SHIFT =
            // 'B'), then AND (LOCATIONCDE = 'X'). A lone alternative opens and closes its bracket
            // on one line.
            QString line = i > 0 ? QStringLiteral("OR ")
                                 : (first ? QStringLiteral("WHERE (") : QStringLiteral("AND ("));
            line += shownTrainingCondition(kind, list.at(i));
            if (i == list.size() - 1)
                line += QLatin1Char(')');
            lines << line;
        }
        // Empty kinds leave the flag alone, so WHERE goes to the first kind that has entries,
        // wherever it stands in the enum.
        if (!list.isEmpty())
            first = false;
    }
    return lines.join(QLatin1Char('\n'));
}

QString TrainingSearchStatement::ClearedPreview(const QString& formType)
{
    const QString excluded = ExcludedType(formType);
    if (excluded.isEmpty())
        return Base();
    // Form "1" shows where TRAININGTYPECDE <> '2', a restriction that the preview of criteria does
    // not show.
    return Base() + QStringLiteral("where TRAININGTYPECDE <> ") + trainingQuoted(excluded);
}

TrainingSearchStatement TrainingSearchStatement::Build(const TrainingSearchCriteria& criteria,
                                                       const QString& formType)
{
    TrainingSearchStatement statement;
    QStringList parts;
    bool byMember = false;
    // This order also decides the parameter numbers. Company E1 with shift A on form "1" gives
    // COURSEID IN (SELECT COURSEID FROM TRAINING_COMPANY WHERE COMPANY = :P0) and (SHIFT = :P1)
    // and TRAININGTYPECDE <> :EXCLUDEDTYPE.
    for (TrainingKind kind : trainingStatementOrder) {
        const QList<TrainingEntry>& list = criteria.of(kind);
        if (list.isEmpty())
            continue;
        QStringList alternatives;
        for (const TrainingEntry& entry : list)
            alternatives << trainingCondition(kind, entry, statement);
        const QString joined = alternatives.join(QStringLiteral(" OR "));
        const char* table = trainingColumnOf(kind).table;
        // A member's courses are few among many: the search starts from the members'
        // attendance rows, each course through its first one, instead of testing every course.
        if (kind == TrainingKind::PersonnelNumber) {
            byMember = true;
            // If picked members 5 and 9 hold attendance rows 100 and 140 of a course, just row 100
            // passes and the course is not repeated. The member condition must stand inside the
            // MIN as well: otherwise row 90 of somebody not picked would be the minimum, and the
            // course would vanish. Its parameter names thus occur twice in the text but once in
            // the list, so values have to be bound by name.
            parts << QStringLiteral("(%1) AND ATTENDANCEID = (SELECT MIN(M.ATTENDANCEID) FROM %2 M "
                                    "WHERE M.COURSEID = TRAININGATTENDEDWDETAILS.COURSEID AND "
                                    "(%1))")
                         .arg(joined, QLatin1String(table));
        } else if (table)
            parts << QStringLiteral("COURSEID IN (SELECT COURSEID FROM %1 WHERE %2)")
                         .arg(QLatin1String(table), joined);
        else
            parts << QLatin1Char('(') + joined + QLatin1Char(')');
    }
    // Added even when no criteria were given, so an empty search on form "1" or "2" is still
    // restricted.
    const QString restricted = trainingRestriction(formType, statement);
    if (!restricted.isEmpty())
        parts << restricted;
    statement.sql = Base();
    if (byMember)
        statement.sql.replace(QStringLiteral(" from TRAININGVIEWWDETAILS "),
                              QStringLiteral(" from TRAININGATTENDEDWDETAILS "));
    // With neither criteria nor a restriction, no where is added and the statement reads the whole
    // view.
    if (!parts.isEmpty())
        statement.sql += QStringLiteral(" where ") + parts.join(QStringLiteral(" and "));
    return statement;
}

} // namespace fire
