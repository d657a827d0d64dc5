/*
 * Reads and writes the preference list as one comma text per database login. An accessor goes
 * through text or flag, which reload the row before picking a slot, so a change made elsewhere
 * shows at the next call. Compose and Write form the other direction and do not touch the list
 * held in memory.
 */
#include "core/app/TUserPref.h"
#include "platform/data/Database.h"

#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/text/CommaText.h"

#include <exception>

namespace fire {

namespace {

const QString database = fireDatabase;
const QString trueText = QStringLiteral("True");
const QString falseText = QStringLiteral("False");

// Lets errors through: GetLogin turns them into empty text, while Write passes them to its caller.
QString connectionLogin()
{
    StoredProc proc(database, QStringLiteral("GET_USER"));
    proc.execProc();
    return proc.paramByName(QStringLiteral("USR")).asString();
}

} // namespace

TUserPref::TUserPref(QObject* parent) : QObject(parent) {}

void TUserPref::Refresh()
{
    Load();
}

void TUserPref::Load()
{
    list_.clear();
    try {
        Query query(database, QStringLiteral("SELECT PREF FROM USERPREF WHERE LOGIN = :LOGIN"));
        query.paramByName(QStringLiteral("LOGIN")).setAsString(GetLogin());
        query.open();
        if (!query.isEmpty())
            list_ = fromCommaText(query.fieldByName(QStringLiteral("PREF")).asString());
    } catch (const std::exception&) {
        // Preferences are a convenience: without them every choice reads as unset.
        list_.clear();
    }
}

QString TUserPref::GetLogin() const
{
    try {
        return connectionLogin();
    } catch (const std::exception&) {
        return QString();
    }
}

bool TUserPref::UseRoster()
{
    return flag(UseRosterSlot);
}

bool TUserPref::SeparateTraining()
{
    return flag(SeparateTrainingSlot);
}

bool TUserPref::UseCompany()
{
    return flag(UseCompanySlot);
}

QString TUserPref::DefaultFDID()
{
    return text(DefaultFDIDSlot);
}

QString TUserPref::InspectionCodeSet()
{
    return text(InspectionCodeSetSlot);
}

QString TUserPref::BoolText(bool value)
{
    return value ? trueText : falseText;
}

// The order here must match the Slot numbers, since the readers pick by position. The empty text
// and the "z" only hold slots 2 and 6, so that the inspection code set lands in slot 7.
QStringList TUserPref::Compose(const Values& values)
{
    QStringList list;
    list << values.requiredFieldColor << BoolText(values.useRoster) << QString()
         << values.defaultFDID << BoolText(values.separateTraining) << BoolText(values.useCompany)
         << QStringLiteral("z") << values.inspectionCodeSet;
    return list;
}

void TUserPref::Write(const QStringList& list)
{
    Query query(database, QStringLiteral("UPDATE OR INSERT INTO USERPREF (LOGIN, PREF) "
                                         "VALUES (:LOGIN, :PREF) MATCHING (LOGIN)"));
    query.paramByName(QStringLiteral("LOGIN")).setAsString(connectionLogin());
    query.paramByName(QStringLiteral("PREF")).setAsString(toCommaText(list));
    query.execSql();
}

bool TUserPref::flag(Slot slot)
{
    // The comparison is exact: "true" or "TRUE" reads as false.
    return text(slot) == trueText;
}

QString TUserPref::text(Slot slot)
{
    Refresh();
    // A slot past the end of a short or empty list gives empty text instead of an error.
    return list_.value(slot);
}

} // namespace fire
