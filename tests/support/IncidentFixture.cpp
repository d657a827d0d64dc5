/*
 * Builds one incident exposure from a short text and stores it in the named database. store()
 * starts from a map of defaults, puts a named family's text in front of the caller's own, and
 * sorts the pairs into lower-case keys, which overwrite defaults, and module rows, which are kept
 * in order. Inside one transaction it then picks an ID past those stored and inserts the master,
 * base, address, alarm, action and casualty rows. Module rows come last, taking their keys from
 * the exposure or from a module row stored before them.
 */
#include "tests/support/IncidentFixture.h"

#include "incidents/data/ModuleTables.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/data/WallClock.h"

#include <algorithm>

#include <map>
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace fire::test {

namespace {

using Columns = std::vector<std::pair<QString, QVariant>>;

// Doubles as the list of known lower-case keys: store() refuses one that has no entry here, so a
// new key needs an entry even if its default is empty. Each store() works on a copy, so one
// description never changes the defaults of the next.
const std::map<QString, QString> defaults{
    {QStringLiteral("type"), QStringLiteral("321")},
    {QStringLiteral("exposure"), QStringLiteral("0")},
    {QStringLiteral("number"), QString()},
    {QStringLiteral("aid"), QStringLiteral("N")},
    {QStringLiteral("detector"), QStringLiteral("U")},
    {QStringLiteral("wildlandflag"), QString()},
    {QStringLiteral("loctype"), QStringLiteral("1")},
    {QStringLiteral("cross"), QString()},
    {QStringLiteral("directions"), QString()},
    {QStringLiteral("propertyloss"), QString()},
    {QStringLiteral("contentsloss"), QString()},
    {QStringLiteral("propertyvalue"), QString()},
    {QStringLiteral("contentsvalue"), QString()},
    {QStringLiteral("civdeaths"), QStringLiteral("0")},
    {QStringLiteral("civinjuries"), QStringLiteral("0")},
    {QStringLiteral("fsdeaths"), QStringLiteral("0")},
    {QStringLiteral("fsinjuries"), QStringLiteral("0")},
    {QStringLiteral("casualties"), QStringLiteral("0")},
    {QStringLiteral("alarm"), QStringLiteral("2013-05-01 10:00")},
    {QStringLiteral("arrival"), QStringLiteral("10:05")},
    {QStringLiteral("controlled"), QString()},
    {QStringLiteral("cleared"), QStringLiteral("11:00")},
    {QStringLiteral("alarmrow"), QStringLiteral("yes")},
    {QStringLiteral("actions"), QStringLiteral("32")},
    {QStringLiteral("propertyuse"), QString()},
};

// One apparatus that came, arrived with the first unit and cleared before the incident did.
const char* const cleanApparatus =
    "APPARATUSRESPONSE=APPARATUSID:E1,APPARATUSUSE:1,INSERVICEDATE:2013-05-01 10:01,"
    "ARRIVALDATE:2013-05-01 10:05,CLEARDATE:2013-05-01 10:50";

// A fire module that describes its ignition in full, with the none codes in its lists.
const char* const cleanFireModule =
    "FIRESPECIFICS=CAUSEOFIGNITION:2,NOTRESIDENTIALFLAG:0,NUMBERRESIDENTIAL:1,"
    "NOTBUILDINGFLAG:0,NUMBERBUILDINGS:1,LESSTHANONEACRE:0,AREAOFORIGIN:24,HEATSOURCE:12,"
    "ITEMFIRSTIGNITED:76,TYPEOFMATERIALIGNITED:12,EXPOSUREREPORT:0,MOBILEPROPERTYINVFLAG:%1;"
    "ONSITEMATERIALS=MATERIALCODE:NNN,MATERIALBULDSTORAGEFLAG:0,MATERIALPROCESSINGFLAG:0,"
    "MATERIALPACKAGEDFLAG:0,MATERIALREPAIRFLAG:0;SUPPRESSIONFACTORS=CODE:NNN;"
    "HUMANFACTORS=CODE:N;FACTORSCONTRIBUTINGTOIGNITION=CODE:NN";

// Fills the one placeholder of the clean fire module, the mobile property flag; the vehicle family
// passes "3".
QString fireModule(const char* mobileFlag = "N")
{
    return QString::fromLatin1(cleanFireModule).arg(QLatin1String(mobileFlag));
}

// The clean families: each a description the audit finds error free, read before the
// test's own keys and rows.
const std::map<QString, QString>& families()
{
    const QString apparatus = QString::fromLatin1(cleanApparatus);
    // Static, so that each call returns the same map: store() compares an iterator from one call
    // with end() from another. The pieces joined here must bring their own ';', since neither the
    // fire module nor the apparatus text ends in one.
    static const std::map<QString, QString> all{
        {QStringLiteral("structure"),
         QStringLiteral("type=111;propertyuse=419;propertyloss=1000;contentsloss=500;"
                        "propertyvalue=100000;contentsvalue=20000;controlled=10:30;actions=11;") +
             fireModule() +
             QStringLiteral(";FIRESTRUCTURE=STRUCTURETYPE:1,STRUCTURESTATUS:2,"
                            "STORIESABOVEGRADE:2,STORIESBELOWGRADE:0,TOTALSQUAREFEET:1200,"
                            "STORYOFFIREORIGIN:1,DETECTORPRESENCE:1,AESPRESENCE:N,FIRESPREAD:2,"
                            "STORIESDAMAGEDMINOR:1,NOFLAMESPREAD:0,ITEMCONTRIBUTINGTOSPREAD:76,"
                            "MATERIALCONTRIBUTINGTOSPREAD:12;") +
             apparatus},
        {QStringLiteral("confined"),
         QStringLiteral("type=113;propertyuse=419;propertyloss=0;contentsloss=200;actions=11;") +
             apparatus},
        {QStringLiteral("vehicle"),
         QStringLiteral("type=131;propertyuse=963;propertyloss=4000;contentsloss=0;actions=11;") +
             fireModule("3") +
             QStringLiteral(";MOBILEPROPERTY=PROPERTYTYPE:11,MAKE:FO,MODEL:F150,MOBILEYEAR:2010,"
                            "PLATE:P123,STATE:CA;") +
             apparatus},
        {QStringLiteral("wildland"),
         QStringLiteral("type=142;propertyuse=931;wildlandflag=1;controlled=10:40;actions=11;"
                        "WILDLANDINCIDENT=LATITUDE:35.5,LONGITUDE:-120.25,AREATYPE:1,"
                        "FIRECAUSE:2,HEATSOURCE:12,TOTALACRESBURNED:3,TYPERIGHTOFWAY:1,"
                        "RESPONSIBLEPERSON:2;WILDLANDFACTORS=CODE:NN;"
                        "WILDLANDHUMANFACTORS=CODE:N;") +
             apparatus},
        {QStringLiteral("ems"),
         QStringLiteral("type=321;actions=33;EMS=PROVIDERASSESSMENT:10,PATIENTSTATUS:2,"
                        "PULSEONTRANSFERFLAG:1,DISPOSITION:3;EMSSAFETYEQUIPMENT=CODE:N;"
                        "EMSHUMANFACTORS=CODE:N;EMSPROCEDURESUSED=CODE:NN;") +
             apparatus},
        {QStringLiteral("hazmat"),
         QStringLiteral("type=411;actions=41;HAZMATINCIDENT=CHEMICALID:1203,CONTAINERCAPACITY:55,"
                        "CAPACITYUNITS:1,ESTAMOUNTRELEASED:5,RELEASEDUNITS:1,CAUSEOFRELEASE:1,"
                        "AREAEVACUATEDNONE:1,ESTNOPEOPLEEVAC:0,ESTNOBLDGEVAC:0,MODISPOSITION:1;") +
             apparatus},
        // The call was cancelled before any unit arrived.
        {QStringLiteral("cancelled"),
         QStringLiteral("type=611;actions=93;arrival=;APPARATUSRESPONSE=APPARATUSID:E1,"
                        "APPARATUSUSE:1,INSERVICEDATE:2013-05-01 10:01;APPARATUSACTION=CODE:93")},
        // Aid given to another department, which reports the fire itself.
        {QStringLiteral("aidgiven"), QStringLiteral("type=111;aid=3;actions=11;") + apparatus},
    };
    return all;
}

// Empty text is null; everything else goes as typed and the database converts it.
QVariant valueOf(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// "yyyy-MM-dd HH:mm", or "HH:mm" on the day of the alarm.
QVariant momentOf(const QString& text, const QDate& alarmDay)
{
    // Empty text returns before the parse, which would otherwise take it for a time without a
    // date.
    if (text.isEmpty())
        return {};
    // Wall-clock values, as the datasets hold them: valid in every zone.
    const QStringList parts = text.split(QLatin1Char(' '));
    // One blank means that a date is given: "2013-05-01 10:01" splits into two parts, while
    // "10:30" stays one part and takes alarmDay.
    QDateTime moment = parts.size() == 2
                           ? wallClock(QDate::fromString(parts[0], QStringLiteral("yyyy-MM-dd")),
                                       QTime::fromString(parts[1], QStringLiteral("HH:mm")))
                           : wallClock(alarmDay, QTime::fromString(text, QStringLiteral("HH:mm")));
    if (!moment.isValid())
        throw DatabaseError(QStringLiteral("Incident fixture: '%1' is not a time").arg(text));
    return moment;
}

// Uses each column name as its parameter name too: ID and FDID give "(ID, FDID) VALUES (:ID,
// :FDID)". A column may therefore appear only once in the list. Names become part of the SQL text;
// values are bound.
void insert(const QString& databaseName, const QString& table, const Columns& columns)
{
    QStringList names;
    QStringList params;
    for (const auto& [name, value] : columns) {
        names << name;
        params << QLatin1Char(':') + name;
    }
    Query q(databaseName,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    for (const auto& [name, value] : columns)
        q.paramByName(name).setValue(value);
    q.execSql();
}

// "COL:value,COL:value|COL:value": the rows of a module table.
std::vector<Columns> moduleRows(const QString& text)
{
    std::vector<Columns> rows;
    // Empty parts are kept here on purpose: empty text still gives one row without columns, which
    // is how "WILDLANDINCIDENT=" stores a row holding only its key. A '|' at the end likewise adds
    // such a row.
    for (const QString& rowText : text.split(QLatin1Char('|'))) {
        Columns row;
        for (const QString& pair : rowText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // Only the first colon separates, so "ARRIVALDATE:2013-05-01 10:05" keeps the colon in
            // its time.
            const qsizetype colon = pair.indexOf(QLatin1Char(':'));
            // Covers both a missing colon (-1) and an empty column name (0). An empty value is
            // allowed and becomes null.
            if (colon < 1)
                throw DatabaseError(
                    QStringLiteral("Incident fixture: '%1' is not COLUMN:value").arg(pair));
            row.emplace_back(pair.left(colon).trimmed(), valueOf(pair.mid(colon + 1)));
        }
        rows.push_back(row);
    }
    return rows;
}

// A column written with an empty value counts as given, so a test can store a null where a key
// would otherwise be filled in.
bool given(const Columns& row, const QString& column)
{
    return std::any_of(row.begin(), row.end(), [&](const auto& c) { return c.first == column; });
}

// Raises when the parent row lacks the column, naming the child table, instead of storing a child
// with an incomplete key.
QVariant valueIn(const Columns& parent, const QString& column, const QString& table)
{
    for (const auto& [name, value] : parent)
        if (name == column)
            return value;
    throw DatabaseError(
        QStringLiteral("Incident fixture: a %1 row needs its parent's %2").arg(table, column));
}

} // namespace

IncidentFixture::IncidentFixture(const QString& databaseName) : databaseName_(databaseName) {}

// The whole text is sorted into keys and modules before the transaction opens, so an unknown key
// or family raises before the database is touched. A malformed time or module row raises later,
// while rows are being inserted but before the commit.
StoredIncident IncidentFixture::store(const QString& description)
{
    std::map<QString, QString> keys = defaults;
    std::vector<std::pair<QString, QString>> modules;
    QStringList pairs = description.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QString familyKey = QStringLiteral("family=");
    // The pair must begin with "family=", without a blank before it. Only the first match is
    // taken; a second one stays in the list and is refused below as an unknown key.
    const auto named = std::find_if(pairs.cbegin(), pairs.cend(), [&](const QString& pair) {
        return pair.startsWith(familyKey);
    });
    if (named != pairs.cend()) {
        const QString name = named->mid(familyKey.size()).trimmed();
        const auto family = families().find(name);
        if (family == families().end())
            throw DatabaseError(QStringLiteral("Incident fixture: unknown family '%1'").arg(name));
        // The position is worked out from the iterator before the list changes; after the removal
        // the iterator must not be used.
        pairs.removeAt(named - pairs.cbegin());
        // The family goes first so that the caller's keys win: "family=structure;type=112" ends
        // with type 112. Module rows are added, not replaced, so a caller's APPARATUSRESPONSE is
        // stored as well as the family's E1.
        pairs = family->second.split(QLatin1Char(';'), Qt::SkipEmptyParts) + pairs;
    }
    for (const QString& pair : pairs) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString key = (equals < 0 ? pair : pair.left(equals)).trimmed();
        // A pair without '=' has an empty value, just like "key=". Only the key is trimmed; blanks
        // in the value stay.
        const QString value = equals < 0 ? QString() : pair.mid(equals + 1);
        // The check for a letter is needed because digits and signs equal their own upper case and
        // would pass for a table name.
        if (key == key.toUpper() && !key.isEmpty() && key.at(0).isLetter())
            modules.emplace_back(key, value);
        else if (keys.count(key))
            keys[key] = value;
        else
            throw DatabaseError(QStringLiteral("Incident fixture: unknown key '%1'").arg(key));
    }

    Database& db = Database::byName(databaseName_);
    // Opened before the next ID is read, so that the look at the stored rows and the inserts based
    // on it belong together.
    Transaction transaction(db);
    // Past every exposure and every incident number stored (an incident's exposures may
    // all have been deleted, its number kept).
    Query next(databaseName_,
               QStringLiteral("SELECT MAX(N) + 1 FROM (SELECT COALESCE(MAX(ID), 0) AS N FROM "
                              "FIRE_INCIDENT_BASE_INFORMATION UNION ALL SELECT "
                              "COALESCE(MAX(CAST(INCIDENTNO AS INTEGER)), 0) FROM "
                              "FIRE_INCIDENT_MASTER WHERE TRIM(INCIDENTNO) SIMILAR TO "
                              "'[0-9]{1,9}')"));
    // With both tables empty the result is 1. The pattern admits one to nine digits, so the cast
    // cannot overflow an INTEGER. With a highest ID of 41 and a highest number of 0000057, the new
    // exposure gets ID 58 and, unless one is given, number 0000058.
    next.open();
    StoredIncident stored;
    stored.id = next.field(0).asInteger();
    stored.fdid = QStringLiteral("12345");
    // Another exposure of an incident stored before takes that incident's number.
    stored.incidentNo = keys[QStringLiteral("number")].isEmpty()
                            ? QStringLiteral("%1").arg(stored.id, 7, 10, QLatin1Char('0'))
                            : keys[QStringLiteral("number")];
    stored.exposure = keys[QStringLiteral("exposure")];
    stored.type = keys[QStringLiteral("type")];
    const QVariant id = stored.id;
    // Looks up with operator[], so a name that is not in the defaults gives an empty text and so a
    // null, without an error. The names used below must match the defaults exactly.
    const auto key = [&](const char* name) { return valueOf(keys[QString::fromLatin1(name)]); };

    // Each exposure has its own master row: "number=0000058;exposure=1" adds a second one under
    // the same incident number.
    insert(databaseName_, QStringLiteral("FIRE_INCIDENT_MASTER"),
           {{QStringLiteral("INCIDENTNO"), stored.incidentNo},
            {QStringLiteral("EXPOSURE"), stored.exposure},
            {QStringLiteral("FDID"), stored.fdid}});
    insert(databaseName_, QStringLiteral("FIRE_INCIDENT_BASE_INFORMATION"),
           {{QStringLiteral("ID"), id},
            {QStringLiteral("INCIDENTNO"), stored.incidentNo},
            {QStringLiteral("EXPOSURE"), stored.exposure},
            {QStringLiteral("FDID"), stored.fdid},
            {QStringLiteral("INCIDENTTYPE"), stored.type},
            {QStringLiteral("MUTUALAID"), key("aid")},
            {QStringLiteral("PROPERTYUSE"), key("propertyuse")},
            {QStringLiteral("DETECTORALERTEDOCCUPANTS"), key("detector")},
            {QStringLiteral("WILDLANDFLAG"), key("wildlandflag")},
            {QStringLiteral("PROPERTYLOSS"), key("propertyloss")},
            {QStringLiteral("CONTENTSLOSS"), key("contentsloss")},
            {QStringLiteral("PROPERTYVALUE"), key("propertyvalue")},
            {QStringLiteral("CONTENTSVALUE"), key("contentsvalue")},
            {QStringLiteral("OTHERFATALITIES"), key("civdeaths")},
            {QStringLiteral("OTHERINJURIES"), key("civinjuries")},
            {QStringLiteral("FIRESERVICEFATALITIES"), key("fsdeaths")},
            {QStringLiteral("FIRESERVICEINJURIES"), key("fsinjuries")}});
    insert(databaseName_, QStringLiteral("INCIDENTADDRESS"),
           {{QStringLiteral("ID"), id},
            {QStringLiteral("LOCATIONTYPE"), key("loctype")},
            {QStringLiteral("CROSSSTREET"), key("cross")},
            {QStringLiteral("DIRECTIONS"), key("directions")}});
    // With alarmrow=no the four time keys are not even read, so an invalid time among them raises
    // nothing.
    if (keys[QStringLiteral("alarmrow")] != QLatin1String("no")) {
        const QVariant alarm = momentOf(keys[QStringLiteral("alarm")], QDate(2013, 5, 1));
        // The other times follow the alarm's own date: with alarm=2013-06-02 23:50, arrival=23:55
        // lies on 2 June. One after midnight must be written with its date. A null alarm leaves
        // them on 1 May 2013.
        const QDate day = alarm.isNull() ? QDate(2013, 5, 1) : alarm.toDateTime().date();
        insert(
            databaseName_, QStringLiteral("ALARM_STATISTICS"),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("ALARMDATE"), alarm},
             {QStringLiteral("ARRIVALDATE"), momentOf(keys[QStringLiteral("arrival")], day)},
             {QStringLiteral("CONTROLLEDDATE"), momentOf(keys[QStringLiteral("controlled")], day)},
             {QStringLiteral("CLEAREDDATE"), momentOf(keys[QStringLiteral("cleared")], day)}});
    }
    for (const QString& action :
         keys[QStringLiteral("actions")].split(QLatin1Char(','), Qt::SkipEmptyParts))
        insert(databaseName_, QStringLiteral("ACTION_TAKEN"),
               {{QStringLiteral("ID"), id}, {QStringLiteral("ACTIONTAKEN"), action.trimmed()}});
    // Text that is no number counts as 0. Casualties are numbered from 1, so casualties=2 stores
    // numbers 1 and 2.
    const int casualties = keys[QStringLiteral("casualties")].toInt();
    for (int no = 1; no <= casualties; ++no)
        insert(databaseName_, QStringLiteral("CIVILIAN_CASUALTY"),
               {{QStringLiteral("ID"), id}, {QStringLiteral("CASUALTYNO"), no}});
    // The last row stored of each module table: a child row takes its parent's key columns
    // from it, or the exposure's ID when the parent was stored some other way.
    const Columns exposureKey{{QStringLiteral("ID"), id}};
    std::map<QString, Columns> lastRows;
    for (const auto& [table, rows] : modules)
        for (Columns row : moduleRows(rows)) {
            const ModuleTable* described = ModuleTables::Find(table);
            if (!described) {
                // A table that ModuleTables does not describe gets just the exposure's ID in
                // front, without a look at whether the row names one. Its row is not remembered,
                // so it cannot serve as a parent below.
                row.insert(row.begin(), {QStringLiteral("ID"), id});
                insert(databaseName_, table, row);
                continue;
            }
            const auto parent = lastRows.find(QString::fromLatin1(described->parent));
            // When the parent has no row from this loop, ID is the only column on offer; a child
            // whose key needs more then raises in valueIn().
            const Columns& parentRow = parent != lastRows.end() ? parent->second : exposureKey;
            const QStringList parentColumns = described->parentKeyColumns();
            const QStringList sources = described->parentSourceKeyColumns();
            // The two lists run in parallel: parentColumns[c] is the name in the child, sources[c]
            // the name in the parent. Going backwards keeps their order, because each column is
            // put in front: for keys A and B, B goes in first and then A before it. A key column
            // the test gave itself is left alone.
            for (qsizetype c = parentColumns.size() - 1; c >= 0; --c)
                if (!given(row, parentColumns[c]))
                    row.insert(row.begin(),
                               {parentColumns[c], valueIn(parentRow, sources[c], table)});
            // A number is drawn only when the row has none, so a test can fix it by naming the
            // column.
            if (described->numbered() && !given(row, QLatin1String(described->number)))
                row.emplace_back(QString::fromLatin1(described->number),
                                 nextKey(databaseName_, described->procedure));
            insert(databaseName_, table, row);
            // Remembered only now, when the keys and any drawn number are in the row, since its
            // children copy them from here. A later row of the same table replaces it: with two
            // apparatus, an action belongs to the one written last before it.
            lastRows[table] = row;
        }
    // Reached only when all the rows went in; an error raised above skips it.
    transaction.commit();
    return stored;
}

} // namespace fire::test
