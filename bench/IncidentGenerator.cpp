/*
 * Writes a register of incidents, drawn from a seeded random engine, into a new database.
 * fillNewDatabase builds and attaches the file and calls generate, which sets up departments,
 * people and places and then writes the incidents, committing in batches. For each one a kind is
 * drawn that decides its type, actions, times, crew and module rows. Prepared inserts, key blocks
 * and code lists live in one Impl for the whole run, and its row helpers need an open transaction.
 * The order of random draws is part of the result: a draw added or moved changes what follows it.
 */
#include "bench/IncidentGenerator.h"

#include "bench/CommitCounts.h"
#include "db/DatabaseBuilder.h"
#include "incidents/data/ModuleTables.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QStringList>
#include <random>
#include <stdexcept>
#include <vector>

namespace fire::bench {

namespace {

constexpr int incidentsPerTransaction = 2000;
// One round trip to the server thus serves 20,000 keys. What is left of a generator's last block
// at the end of a run remains as a gap in the numbering.
constexpr int keyBlock = 20000;
constexpr int stationsPerDepartment = 3;
constexpr int personnelPerDepartment = 30;
// With the four departments set up below this makes 6,000 locations, which incidents share, so
// larger runs have many incidents at one place.
constexpr int locationsPerDepartment = 1500;

// One INSERT prepared once; values in the order of its columns.
class Insert {
public:
    // The column names serve as parameter names too: ID and CODE give "(ID, CODE) VALUES (:ID,
    // :CODE)". rows is the run's common counter and is held by reference, so it must outlive this
    // object.
    Insert(fb::Attachment& attachment, fb::TransactionHandle& t, const QString& table,
           const QStringList& columns, qint64& rows)
        : columns_(columns), rows_(rows),
          statement_(attachment, t,
                     QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
                         .arg(table, columns.join(QStringLiteral(", ")),
                              columns.join(QStringLiteral(", :"))))
    {
    }

    // The transaction is handed in with each call because the statement is kept over many commits
    // and outlives the one it was prepared under.
    void operator()(fb::TransactionHandle& t, const QVariantList& values)
    {
        // Columns and values are matched by position alone, so a differing count is stopped before
        // a row with shifted or stale values is written.
        if (values.size() != columns_.size())
            throw std::logic_error("value count differs from column count");
        for (int i = 0; i < values.size(); ++i)
            statement_.setParam(columns_.at(i), values.at(i));
        statement_.execute(t);
        // Reached only when the insert succeeded, so the total counts rows actually written.
        ++rows_;
    }

private:
    QStringList columns_;
    qint64& rows_;
    fb::Statement statement_;
};

// Keys drawn a block at a time by a statement that moves a generator by %1 and answers
// its new value.
class Keys {
public:
    Keys(fb::Attachment& attachment, QString draw) : attachment_(attachment), draw_(std::move(draw))
    {
    }

    // A generator standing at 120 is moved to 20120 by the draw, which leaves 121 to 20120 to be
    // handed out from memory. The next draw follows when these are used up.
    int next(fb::TransactionHandle& t)
    {
        if (next_ > last_) {
            fb::Statement draw(attachment_, t, draw_.arg(keyBlock));
            draw.execute(t);
            last_ = draw.value(0).toInt();
            next_ = last_ - keyBlock + 1;
        }
        return next_++;
    }

private:
    fb::Attachment& attachment_;
    QString draw_;
    // The starting values describe an empty block, so the first call draws one.
    int next_ = 1;
    int last_ = 0;
};

// What incidents need to know of a department, kept in memory after the setup so that no query is
// needed for each incident.
struct Department {
    QString fdid;
    QString name;
    QString city;
    QString zip;
    QStringList stations;
    std::vector<int> personnel;   // PERSONNEL.ID
    // Filled in the same loop as personnel, so one index names the same person in both lists.
    QStringList personnelNumbers; // parallel to personnel
    std::vector<int> locations;
};

// What kind of call an incident is; decides its type series, actions and module rows. A
// structure fire is a fire of a type that needs the structure module, a wildland fire one
// of a wildland type recorded on the wildland module instead of the fire module; neither
// has a share of its own unless one is set.
enum class Kind {
    Ems,
    Service,
    GoodIntent,
    FalseAlarm,
    Fire,
    HazMat,
    Rescue,
    Other,
    StructureFire,
    Wildland
};

// Parts of 1,000. The table below adds up to 1,000, so each roll of drawShare finds its row; a
// changed share has to be balanced by another.
struct KindShare {
    Kind kind;
    int perMille;
};

// Mostly EMS and service calls, as departments see them.
constexpr std::array<KindShare, 8> kindShares = {{{Kind::Ems, 460},
                                                  {Kind::Service, 140},
                                                  {Kind::GoodIntent, 120},
                                                  {Kind::FalseAlarm, 110},
                                                  {Kind::Fire, 90},
                                                  {Kind::HazMat, 40},
                                                  {Kind::Rescue, 30},
                                                  {Kind::Other, 10}}};

// pick draws an index into these lists, so adding, removing or moving a name changes the rows that
// a given seed produces.
const QStringList streetNames = {"MAIN",   "OAK",        "PINE",   "MAPLE",  "CEDAR",
                                 "ELM",    "WASHINGTON", "LAKE",   "HILL",   "PARK",
                                 "RIVER",  "SPRING",     "CHURCH", "MILL",   "HIGHLAND",
                                 "SUNSET", "RIDGE",      "VALLEY", "MARKET", "HARBOR"};
const QStringList lastNames = {"SMITH",  "JOHNSON", "WILLIAMS", "BROWN",     "JONES",
                               "GARCIA", "MILLER",  "DAVIS",    "RODRIGUEZ", "MARTINEZ",
                               "LOPEZ",  "WILSON",  "ANDERSON", "THOMAS",    "TAYLOR",
                               "MOORE",  "JACKSON", "MARTIN",   "LEE",       "THOMPSON"};
const QStringList firstNames = {"JAMES",   "MARY",  "ROBERT", "PATRICIA",  "JOHN",    "JENNIFER",
                                "MICHAEL", "LINDA", "DAVID",  "ELIZABETH", "WILLIAM", "BARBARA",
                                "RICHARD", "SUSAN", "JOSEPH", "JESSICA"};

} // namespace

// The state and helpers of one run. The attachment is held by reference and must outlive it.
// Member order matters on destruction: inserts is declared after t, so the prepared statements go
// before the transaction handle.
struct IncidentGenerator::Impl {
    fb::Attachment& db;
    std::mt19937 rng;
    // Counted by the Insert objects and, for the rows setUpDepartments writes with its own
    // statements, by hand.
    qint64 rows = 0;
    // Empty before begin and after commit; the helpers dereference it without asking, so they may
    // run only in between.
    std::unique_ptr<fb::TransactionHandle> t;

    std::vector<Department> departments;
    QHash<QString, QStringList> codes; // code view -> its codes
    // One prepared statement for each table, with the columns of the first insert into it.
    std::map<QString, std::unique_ptr<Insert>> inserts;
    // Found by generator name or by key procedure name, so tables that share a procedure also
    // share its block of numbers.
    std::map<QString, std::unique_ptr<Keys>> keys;
    // The last incident number used; generate loads it from SYSTEM and stores it there again at
    // the end.
    int lastNumber = 0;
    // Kinds of call given a share of their own, in percent.
    std::map<Kind, int> kindPercents;
    // The latest alarm day counted from 2025-01-01, itself included.
    int alarmDays = 700;
    // Share of the incidents written without any action taken.
    int failingPercent = 0;
    // Shares of fires with civilian and with fire-service casualties.
    int civilianPercent = 10;
    int servicePercent = 4;
    // Share of the fires of types 100 to 173 with an arson record.
    int arsonPercent = 0;

    Impl(fb::Attachment& attachment, std::uint32_t seed) : db(attachment), rng(seed) {}

    // Random helpers -------------------------------------------------------------------

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    // Uses a draw even at 0 or 100 percent. Since the roll starts at 1, 0 is never true, and 100
    // is true each time.
    bool chance(int percent) { return between(1, 100) <= percent; }
    // The list must not be empty, as the range would then end at -1. The answer is a reference
    // into the list, so what is picked from a temporary list has to be copied within the same
    // statement.
    template <class C> const auto& pick(const C& list)
    {
        return list[between(0, int(list.size()) - 1)];
    }

    // A seeded code of a view whose code starts with one of the prefixes (any code when none
    // does, so a shorter seeded list still gives valid codes).
    QString code(const QString& view, const QStringList& prefixes = {})
    {
        const QStringList& all = codesOf(view);
        // Without codes no draw is made, so the random sequence also depends on which code lists
        // are loaded.
        if (all.isEmpty())
            return QString();
        QStringList matching;
        for (const QString& c : all)
            for (const QString& p : prefixes)
                if (c.startsWith(p)) {
                    matching << c;
                    // A code that fits several prefixes is taken once, so its chance does not
                    // rise.
                    break;
                }
        return matching.isEmpty() ? pick(all) : pick(matching);
    }

    // The wanted code costs no draw. When the list lacks it, a random code of the view takes its
    // place, or an empty string if the view has none.
    QString codeOr(const QString& view, const QString& wanted)
    {
        return codesOf(view).contains(wanted) ? wanted : code(view);
    }

    // Each view is read once and then answered from memory. The reference holds until another view
    // is loaded, because inserting into the hash may move its entries; take a copy before asking
    // for a second view.
    const QStringList& codesOf(const QString& view)
    {
        auto it = codes.find(view);
        if (it != codes.end())
            return *it;
        QStringList list;
        // The order has to be fixed, since codes are chosen by position, whether by a random index
        // or by the remainder of a key.
        fb::Statement q(db, *t, QStringLiteral("SELECT CODE FROM %1 ORDER BY CODE").arg(view));
        q.open(*t);
        while (q.fetch())
            list << q.value(0).toString().trimmed();
        q.close();
        return *codes.insert(view, list);
    }

    // Statements and keys ---------------------------------------------------------------

    void insert(const QString& table, const QStringList& columns, const QVariantList& values)
    {
        // The first call for a table prepares its statement and later calls reuse it without
        // looking at their own columns. Each caller for one table must therefore name the same
        // columns in the same order; Insert notices only a differing number of values.
        auto& slot = inserts[table];
        if (!slot)
            slot = std::make_unique<Insert>(db, *t, table, columns, rows);
        (*slot)(*t, values);
    }

    int key(const QString& generator)
    {
        auto& slot = keys[generator];
        // Only %1 is filled here. The %2 that stays in the text is then the lowest marker left,
        // which Keys replaces with its block size.
        if (!slot)
            slot = std::make_unique<Keys>(
                db, QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator));
        return slot->next(*t);
    }

    // The next number of a module table, from its key procedure.
    int number(const char* table)
    {
        // The second argument puts a literal %1 back into the text: both markers are replaced in
        // one pass, so it survives for Keys to fill with the block size.
        const QString procedure = QLatin1String(ModuleTables::Get(QLatin1String(table)).procedure);
        auto& slot = keys[procedure];
        if (!slot)
            slot = std::make_unique<Keys>(
                db,
                QStringLiteral("EXECUTE PROCEDURE %1(%2)").arg(procedure, QStringLiteral("%1")));
        return slot->next(*t);
    }

    // A row of a module table: the parent's key, then its number (drawn unless given), then
    // the other columns. Answers the number.
    int moduleRow(const char* table, const QVariantList& parentKey, const QStringList& columns,
                  const QVariantList& values, QVariant no = {})
    {
        // The parent key must have as many values as the table has parent key columns, in their
        // order, or the insert is refused by its count. A table without a number of its own
        // answers 0, which callers ignore.
        const ModuleTable& described = ModuleTables::Get(QLatin1String(table));
        QStringList names = described.parentKeyColumns();
        QVariantList row = parentKey;
        if (described.numbered()) {
            // A caller that needs the number beforehand draws it with number() and passes it in,
            // and it is not drawn twice.
            if (no.isNull())
                no = number(table);
            names << QLatin1String(described.number);
            row << no;
        }
        insert(QLatin1String(table), names + columns, row + values);
        return no.toInt();
    }

    void begin() { t = std::make_unique<fb::TransactionHandle>(db); }
    void commit()
    {
        // The handle is dropped as well, so begin must follow before the next row is written.
        t->commit();
        t.reset();
    }

    // Shared rows ------------------------------------------------------------------------

    int newName()
    {
        // The id is drawn ahead of the row because callers store it in their own rows. Values in a
        // braced list are evaluated from left to right, so the last name takes its draw before the
        // first name.
        const int id = key(QStringLiteral("NAME_GEN"));
        insert(QStringLiteral("NAME"), {"NAME_ID", "BUSINESS_FLAG", "LAST_NAME", "FIRST_NAME"},
               {id, 0, pick(lastNames), pick(firstNames)});
        return id;
    }

    // Departments, stations and ZIP codes are updated where they exist already, so a database that
    // holds one of these departments keeps a single row for it. People and locations are plain
    // inserts with fresh keys.
    void setUpDepartments()
    {
        const std::array<std::array<const char*, 4>, 4> rowsOfDepartments = {
            {{"11001", "HARBOR FIRE DEPARTMENT", "HARBOR", "94001"},
             {"11002", "RIDGE FIRE DISTRICT", "RIDGE", "94002"},
             {"11003", "VALLEY VOLUNTEER FIRE CO", "VALLEY", "94003"},
             {"11004", "LAKESIDE FIRE RESCUE", "LAKESIDE", "94004"}}};
        fb::Statement upsertDepartment(
            db, *t,
            QStringLiteral(
                "UPDATE OR INSERT INTO FDID (FDID, STATE, NAME, CITY, ZIP, NOSTATIONS) "
                "VALUES (:FDID, 'CA', :NAME, :CITY, :ZIP, :NOSTATIONS) MATCHING (FDID)"));
        fb::Statement upsertStation(
            db, *t,
            QStringLiteral("UPDATE OR INSERT INTO STATION (COMPANYID, FDID, NAME, CITY, ZIP) "
                           "VALUES (:COMPANYID, :FDID, :NAME, :CITY, :ZIP) MATCHING (FDID, "
                           "COMPANYID)"));
        fb::Statement upsertZip(
            db, *t,
            QStringLiteral("UPDATE OR INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) "
                           "VALUES (:ZIP_CODE, :CITY, 'CA') MATCHING (ZIP_CODE)"));
        const QString statusCareer = codeOr(QStringLiteral("FIRECODESSTATUS"), QStringLiteral("1"));
        for (const auto& row : rowsOfDepartments) {
            Department d;
            d.fdid = QLatin1String(row[0]);
            d.name = QLatin1String(row[1]);
            d.city = QLatin1String(row[2]);
            d.zip = QLatin1String(row[3]);
            upsertDepartment.setParam(QStringLiteral("FDID"), d.fdid);
            upsertDepartment.setParam(QStringLiteral("NAME"), d.name);
            upsertDepartment.setParam(QStringLiteral("CITY"), d.city);
            upsertDepartment.setParam(QStringLiteral("ZIP"), d.zip);
            upsertDepartment.setParam(QStringLiteral("NOSTATIONS"), stationsPerDepartment);
            upsertDepartment.execute(*t);
            upsertZip.setParam(QStringLiteral("ZIP_CODE"), d.zip);
            upsertZip.setParam(QStringLiteral("CITY"), d.city);
            upsertZip.execute(*t);
            // The department and the ZIP code; these statements do not go through Insert, so their
            // rows are added by hand, and the station's below.
            rows += 2;
            for (int s = 1; s <= stationsPerDepartment; ++s) {
                const QString id = QStringLiteral("STA%1").arg(s);
                upsertStation.setParam(QStringLiteral("COMPANYID"), id);
                upsertStation.setParam(QStringLiteral("FDID"), d.fdid);
                upsertStation.setParam(QStringLiteral("NAME"), QStringLiteral("STATION %1").arg(s));
                upsertStation.setParam(QStringLiteral("CITY"), d.city);
                upsertStation.setParam(QStringLiteral("ZIP"), d.zip);
                upsertStation.execute(*t);
                ++rows;
                d.stations << id;
            }
            for (int p = 0; p < personnelPerDepartment; ++p) {
                const int id = key(QStringLiteral("PERSONNEL_GEN"));
                // The key padded to six digits: 121 gives P000121. As it comes from the key it
                // differs between departments too, while the call numbers 100 to 129 repeat in
                // each.
                const QString number = QStringLiteral("P%1").arg(id, 6, 10, QLatin1Char('0'));
                // Station and shift both follow p modulo 3, giving ten people to a station, all on
                // one shift: p = 4 belongs to STA2, shift B, with call number 104.
                insert(QStringLiteral("PERSONNEL"),
                       {"ID", "FDID", "PERSONNELNO", "CALLNO", "NAME_ID", "COMPANY_ID", "STATUSCDE",
                        "SHIFTCDE", "SEX"},
                       {id, d.fdid, number, QString::number(100 + p), newName(),
                        d.stations.at(p % stationsPerDepartment), statusCareer,
                        QString(QChar(u'A' + p % 3)), QString::number(1 + p % 2)});
                d.personnel.push_back(id);
                d.personnelNumbers << number;
            }
            // Done after the ZIP code is set, which newLocation copies into each place.
            for (int l = 0; l < locationsPerDepartment; ++l)
                d.locations.push_back(newLocation(d));
            departments.push_back(std::move(d));
        }
    }

    // A shared location with its key text composed as the incident window composes it.
    int newLocation(const Department& d)
    {
        // The key is drawn first and answered to the caller, who keeps it for the incidents of
        // this department.
        const int id = key(QStringLiteral("LOCATION_GEN"));
        const QString street = pick(streetNames);
        const QString type = codeOr(QStringLiteral("FIRECODESSTREETTYPE"),
                                    pick(QStringList{"ST", "AVE", "RD", "DR", "LN", "CT", "WAY"}));
        const int number = between(1, 9999);
        const QString pre = chance(20) ? code(QStringLiteral("FIRECODESSTREETPREFIX")) : QString();
        // The street name leads and the number follows, as in "MAIN ST 120 N". Without a prefix
        // the text ends in the blank before it. It is cut to 50 characters when stored.
        QString legal = street + QLatin1Char(' ') + type + QLatin1Char(' ') +
                        QString::number(number) + QLatin1Char(' ') + pre;
        insert(QStringLiteral("LOCATION"),
               {"LOCATION_ID", "ZIP_CODE", "ZONING_ID", "PRIMARY_STREET_NUMBER", "PRE_DIRECTIONAL",
                "STREET_NAME", "STREET_SUFFIX", "LEGAL_DESCRIPTION", "ZIP_PLUS_FOUR",
                "INSIDE_CITY_FLAG"},
               {id, d.zip, 0, number, pre.isEmpty() ? QVariant() : QVariant(pre), street, type,
                legal.left(50), 0, 0});
        return id;
    }

    // One incident ---------------------------------------------------------------------

    Kind drawKind()
    {
        // Without shares of their own the kinds follow the built-in table, with a single draw.
        if (kindPercents.empty())
            return drawShare();
        int roll = between(1, 100);
        // The map goes through the kinds in the order of the enum. With Ems at 30 and Fire at 20,
        // a roll of 45 passes Ems, leaves 15 and falls on Fire; rolls above 50 go on to the other
        // kinds.
        for (const auto& [kind, percent] : kindPercents) {
            if (roll <= percent)
                return kind;
            roll -= percent;
        }
        Kind other = drawShare();
        // A kind with a share of its own is drawn again here, or it would come out above that
        // share. The loop ends because Service, GoodIntent, FalseAlarm and Other cannot be given
        // one by setModulePercent.
        while (kindPercents.count(other))
            other = drawShare();
        return other;
    }

    Kind drawShare()
    {
        // The roll is reduced by each share passed: 640 less 460 leaves 180, less 140 leaves 40,
        // which lies within the 120 of GoodIntent.
        int roll = between(1, 1000);
        for (const KindShare& share : kindShares) {
            if (roll <= share.perMille)
                return share.kind;
            roll -= share.perMille;
        }
        // Reached only if the shares add up to less than 1,000.
        return Kind::Other;
    }

    // Takes the kind as drawn, with StructureFire and Wildland still told apart, whereas times and
    // actions get both as Fire. Where a view lacks the wanted codes, code() falls back to any code
    // it has.
    QString incidentType(Kind kind)
    {
        const QString types = QStringLiteral("FIRECODESINCIDENTTYPE");
        switch (kind) {
        case Kind::Ems:
            // Calls with patients: 324 (a crash without injuries) takes no EMS record.
            return chance(60) ? codeOr(types, QStringLiteral("321"))
                              : code(types, {"31", "320", "321", "322", "323"});
        case Kind::Service:
            return code(types, {"5"});
        case Kind::GoodIntent:
            // The other 55 percent are drawn from the whole series, 611 included, so 611 comes out
            // somewhat above 45 percent.
            return chance(45) ? codeOr(types, QStringLiteral("611")) : code(types, {"6"});
        case Kind::FalseAlarm:
            return code(types, {"7"});
        case Kind::Fire:
            // Half are 111; the rest may be any code starting with 1, so plain fires also include
            // structure, vehicle and outside types.
            return chance(50) ? codeOr(types, QStringLiteral("111")) : code(types, {"1"});
        case Kind::StructureFire:
            // Leaves out 113 to 118, which isConfinedFire treats as confined.
            return code(types, {"111", "112", "120", "121", "122", "123"});
        case Kind::Wildland:
            return code(types, {"140", "141", "142", "143", "160", "170", "171", "172", "173"});
        case Kind::HazMat:
            return code(types, {"41", "42"});
        case Kind::Rescue:
            return code(types, {"35", "36"});
        case Kind::Other:
            return code(types, {"8", "9"});
        }
        return QString();
    }

    QStringList actions(Kind kind, const QString& type)
    {
        const QString view = QStringLiteral("FIRECODESACTIONTAKEN");
        // Type 611 gets this single action and no second one, whatever the draws.
        if (type == QLatin1String("611"))
            return {codeOr(view, QStringLiteral("93"))};
        QStringList prefixes;
        switch (kind) {
        case Kind::Fire:
            prefixes = {"11", "12"};
            break;
        case Kind::Ems:
            prefixes = {"32", "33", "34"};
            break;
        case Kind::Rescue:
            prefixes = {"2"}; // search and rescue
            break;
        case Kind::HazMat:
            prefixes = {"4"};
            break;
        case Kind::Service:
            prefixes = {"5"};
            break;
        // GoodIntent, FalseAlarm and Other come here. The two fire kinds that incident folds into
        // Fire do not reach this switch under their own names.
        default:
            prefixes = {"86"};
            break;
        }
        QStringList chosen{code(view, prefixes)};
        if (chance(35)) {
            const QString second = code(view, prefixes);
            // A second draw may hit the same code; it is dropped, so that no incident holds an
            // action twice, and somewhat fewer than 35 percent have two.
            if (!chosen.contains(second))
                chosen << second;
        }
        return chosen;
    }

    // The confined types 113 to 118 lie within this range, so they get a structure module as well.
    // A code that is not a number reads as 0 and falls outside.
    static bool isStructureFire(const QString& type)
    {
        const int n = type.toInt();
        return n >= 111 && n <= 123;
    }

    // Cooking, chimney, trash and other fires kept to their container: small losses only.
    static bool isConfinedFire(const QString& type)
    {
        const int n = type.toInt();
        return n >= 113 && n <= 118;
    }

    // A building fire proper or a confined one happens in an enclosed building.
    static bool needsEnclosedBuilding(const QString& type)
    {
        return type == QLatin1String("111") || isConfinedFire(type);
    }

    // Writes the name, the address if wanted, and the row that ties both to the incident. The
    // caller must give a new sequence for each person of an incident, and gets the NAME_ID back
    // for the module row that describes the same person.
    int person(int baseId, const QString& type, int sequence, bool withAddress)
    {
        const int nameId = newName();
        // Stays null, and is stored so, when no address is wanted.
        QVariant addressId;
        if (withAddress) {
            const int id = key(QStringLiteral("ADDRESS_GEN"));
            insert(QStringLiteral("ADDRESS"),
                   {"ADDRESS_ID", "NAME_ID", "ADDRESS_ONE", "PRIMARY_STREET_NUMBER", "STREET_NAME"},
                   {id, nameId, QStringLiteral("%1 MAIN").arg(between(1, 999)), between(1, 999),
                    QStringLiteral("MAIN")});
            addressId = id;
        }
        insert(QStringLiteral("INCIDENTPEOPLE"),
               {"ID", "SEQUENCE", "PERSONTYPE", "NAME_ID", "ADDRESS_ID", "PHONE_NUMBER_ID"},
               {baseId, sequence, type, nameId, addressId, QVariant()});
        return nameId;
    }

    // controlled is set for fires only and is otherwise an invalid date-time, which at() stores as
    // NULL.
    struct Times {
        QDateTime alarm, dispatch, enroute, arrival, controlled, cleared;
    };

    // Each moment is the one before it plus a positive span, so the times keep their order from
    // alarm to clearing.
    Times times(Kind kind)
    {
        Times tm;
        const QDateTime start(QDate(2025, 1, 1), QTime(0, 0));
        // A whole day plus a second within it: day 2 and second 3600 give 2025-01-03 01:00.
        tm.alarm = start.addSecs(qint64(between(0, alarmDays)) * 86400 + between(0, 86399));
        tm.dispatch = tm.alarm.addSecs(between(10, 90));
        tm.enroute = tm.dispatch.addSecs(between(30, 120));
        tm.arrival = tm.enroute.addSecs(between(120, 720));
        // Fires last from 20 minutes to 3 hours after arrival, other calls from 10 minutes to 1
        // hour.
        const int onScene = kind == Kind::Fire ? between(1200, 10800) : between(600, 3600);
        // Half of the time on scene: a fire cleared an hour after arrival is under control after
        // 30 minutes.
        if (kind == Kind::Fire)
            tm.controlled = tm.arrival.addSecs(onScene / 2);
        tm.cleared = tm.arrival.addSecs(onScene);
        return tm;
    }

    static QVariant at(const QDateTime& time)
    {
        return time.isValid() ? QVariant(time) : QVariant();
    }

    // A code of the view chosen by the incident's key, not by the random draws, so that the
    // rows after it stay those of the same seed; codes the test refuses are passed over.
    QString codeFor(int baseId, const QString& view,
                    const std::function<bool(const QString&)>& refused = {})
    {
        // The refused codes are removed before the remainder is taken, so the position counts
        // among the allowed ones: with seven left, key 1000 takes the one at index 6. If none is
        // left the answer is empty, and callers with a needed column supply their own value.
        QStringList allowed;
        for (const QString& c : codesOf(view))
            if (!refused || !refused(c))
                allowed << c;
        return allowed.isEmpty() ? QString() : allowed.at(baseId % allowed.size());
    }

    // The fire module as the audit accepts it: an ignition described in full, the none
    // codes in the lists (the factor of an exposure is the exposure fire), residential
    // units and buildings counted, acres on outside fires, and the vehicle of a mobile
    // property fire.
    void fireModule(int baseId, const QString& number, const QString& exposure, const QString& type,
                    const QString& cause)
    {
        // The type code decides by range which parts apply: 130 to 138 bring a vehicle, 140 to 149
        // and 170 to 179 bring acres. No random draw is made in this method; the cause, which may
        // need one, is passed in.
        const int n = type.toInt();
        const bool base = exposure == QLatin1String("0");
        const bool mobile = n >= 130 && n <= 138;
        const bool outside = (n >= 140 && n <= 149) || (n >= 170 && n <= 179);
        // Narrower than isStructureFire, since 113 to 118 are left out here.
        const bool structureType = n == 111 || n == 112 || (n >= 120 && n <= 123);
        // For types outside that structure group the codes 10 to 19 are refused, and the choice is
        // made among the rest.
        const QString item =
            codeFor(baseId, QStringLiteral("FIRECODESITEMFIRSTIGNITED"), [&](const QString& c) {
                const int code = c.toInt();
                return !structureType && code >= 10 && code <= 19;
            });
        // Varying figures come from the key: incident 102 has 3 residential units and, if it is an
        // outside fire, 3 acres. A further exposure counts no building and is marked as an
        // exposure report.
        moduleRow("FIRESPECIFICS", {baseId},
                  {"INCIDENTNO", "EXPOSURE", "CAUSEOFIGNITION", "NOTRESIDENTIALFLAG",
                   "NUMBERRESIDENTIAL", "NOTBUILDINGFLAG", "NUMBERBUILDINGS", "ACRESBURNED",
                   "LESSTHANONEACRE", "AREAOFORIGIN", "HEATSOURCE", "ITEMFIRSTIGNITED",
                   "TYPEOFMATERIALIGNITED", "EXPOSUREREPORT", "MOBILEPROPERTYINVFLAG"},
                  {number, exposure, cause, 0, 1 + baseId % 4, 0, base ? 1 : 0,
                   outside ? QVariant(QString::number(1 + baseId % 20)) : QVariant(), 0,
                   codeFor(baseId, QStringLiteral("FIRECODESAREAOFORIGIN")),
                   codeFor(baseId, QStringLiteral("FIRECODESHEATSOURCE")), item,
                   codeFor(baseId, QStringLiteral("FIRECODESTYPEOFMATERIALIGNITED")), base ? 0 : 1,
                   mobile ? QStringLiteral("3") : QStringLiteral("N")});
        moduleRow("ONSITEMATERIALS", {baseId},
                  {"MATERIALCODE", "MATERIALBULDSTORAGEFLAG", "MATERIALPROCESSINGFLAG",
                   "MATERIALPACKAGEDFLAG", "MATERIALREPAIRFLAG"},
                  {QStringLiteral("NNN"), 0, 0, 0, 0});
        moduleRow("SUPPRESSIONFACTORS", {baseId}, {"CODE"}, {QStringLiteral("NNN")});
        moduleRow("HUMANFACTORS", {baseId}, {"CODE"}, {QStringLiteral("N")});
        // A further exposure names 71 where the base incident has the none code.
        moduleRow("FACTORSCONTRIBUTINGTOIGNITION", {baseId}, {"CODE"},
                  {base ? QStringLiteral("NN") : QStringLiteral("71")});
        if (mobile)
            moduleRow("MOBILEPROPERTY", {baseId},
                      {"PROPERTYTYPE", "MAKE", "MODEL", "MOBILEYEAR", "PLATE", "STATE"},
                      {codeFor(baseId, QStringLiteral("FIRECODESMOBILETYPE")),
                       codeFor(baseId, QStringLiteral("FIRECODESMOBILEMAKE")),
                       QStringLiteral("MODEL %1").arg(baseId % 9),
                       QString::number(2000 + baseId % 24),
                       QStringLiteral("P%1").arg(baseId % 100000),
                       codeFor(baseId, QStringLiteral("FIRECODESSTATE"))});
    }

    // A code of the view chosen by the incident's key, or the NFIRS code given when the
    // list ships empty.
    QString codeForOr(int baseId, const QString& view, const char* unseeded)
    {
        const QString chosen = codeFor(baseId, view);
        return chosen.isEmpty() ? QString::fromLatin1(unseeded) : chosen;
    }

    // A civilian casualty as the audit accepts it: gender, age and severity given, hurt
    // between arrival and clearing, the none codes in its factor lists, and its location and
    // remark. Chosen by the incident's key, so the random draws stay those of the seed.
    void civilianCasualty(int baseId, int c, int nameId, const QString& number, const Times& tm)
    {
        // Adding the position tells casualties of one incident apart: for incident 500 the first
        // gets gender 1 and age 51, the second gender 2 and age 52.
        const int key = baseId + c;
        // The casualty row goes in first, because its number is half of the key of the lists
        // below.
        const int no = moduleRow(
            "CIVILIAN_CASUALTY", {baseId},
            {"NAME_ID", "INCIDENTNO", "EXPOSURE", "GENDER", "AGE", "AGEINMONTHSFLAG",
             "DATEOFINJURY", "SEVERITY", "LOCATIONWHENINJURED", "DISPOSITION"},
            {nameId, number, QStringLiteral("0"), QString::number(1 + key % 2), 1 + key % 90, 0,
             tm.arrival, codeForOr(key, QStringLiteral("FIRECODESSEVERITY"), "2"),
             QStringLiteral("1"), QString::number(1 + key % 2)});
        // These lists hang on the incident and the casualty number together, in this order.
        const QVariantList casualtyKey{baseId, no};
        moduleRow("HUMANFACTORSINVINCASUALTY", casualtyKey, {"CODE"}, {QStringLiteral("N")});
        moduleRow("FACTORSCONTRIBUTINGTOINJURY", casualtyKey, {"CODE"}, {QStringLiteral("NN")});
        moduleRow("LOCATIONATTIMEOFINCIDENT", casualtyKey, {"CODE"},
                  {codeForOr(key, QStringLiteral("FIRECODESLOCATINCIDENT"), "1")});
        moduleRow("CIVILIANCASUALTYREMARKS", casualtyKey, {"REMARKS"},
                  {QStringLiteral("Found near the exit, treated on scene.")});
    }

    // A chemical named by its UN number, chosen by the key.
    static QString chemicalId(int key)
    {
        static const QStringList numbers{"1203", "1005", "1075", "1017", "1830", "1789"};
        // Key 8 gives index 2 of the six, 1075. Two chemicals of one incident have neighbouring
        // keys and so differ.
        return numbers.at(key % numbers.size());
    }

    // The fires an arson record is kept for.
    static bool isArsonType(const QString& type)
    {
        const int n = type.toInt();
        return n >= 100 && n <= 173;
    }

    // An arson record as the audit accepts it: its case status and ownership, a suspected
    // motivation, one initial observation (never the locked doors with the unlocked ones),
    // and on one case in four a juvenile under 18 with a risk factor. Chosen by the
    // incident's key, so the random draws stay those of the seed.
    void arsonRecord(int baseId)
    {
        // The record itself goes in ahead of its motivation, observation and juvenile rows, which
        // carry the same incident key.
        moduleRow("ARSON", {baseId}, {"CASESTATUS", "PROPERTYOWNERSHIP"},
                  {codeForOr(baseId, QStringLiteral("FIRECODESCASESTATUS"), "1"),
                   codeForOr(baseId, QStringLiteral("FIRECODESPROPERTYOWNERSHIP"), "1")});
        moduleRow("ARSONMOTIVATION", {baseId}, {"CODE"},
                  {codeForOr(baseId, QStringLiteral("FIRECODESMOTIVATION"), "UU")});
        // Code 4 is refused, and 3 stands in when the view offers nothing else. Only one
        // observation is written, so no pair of them can contradict.
        QString observation = codeFor(baseId, QStringLiteral("FIRECODESINITOBSERV"),
                                      [](const QString& c) { return c == QLatin1String("4"); });
        moduleRow("ARSONINITOBSERV", {baseId}, {"CODE"},
                  {observation.isEmpty() ? QStringLiteral("3") : observation});
        // Incident 104 gets a juvenile aged 12. The remainder keeps the age between 8 and 17,
        // below the limit of 18. The number answered for the juvenile becomes part of the key of
        // the risk factor.
        if (baseId % 4 == 0) {
            const int subject = moduleRow("ARSONJUVENILE", {baseId}, {"AGE", "GENDER"},
                                          {8 + baseId % 10, QString::number(1 + baseId % 2)});
            moduleRow("ARSONJUVENILERISK", {baseId, subject}, {"CODE"},
                      {codeForOr(baseId, QStringLiteral("FIRECODESRISKFACTORS"), "U")});
        }
    }

    // An EMS patient as the audit accepts it: an impression other than cardiac arrest with
    // the patient's status, pulse on transfer and disposition, reached at the incident's
    // arrival and handed over by its clearing, the none codes in its lists and one body site
    // with its injury. Chosen by the incident's key, so the random draws stay those of the seed.
    void emsPatient(int baseId, int p, int nameId, const Times& tm)
    {
        // As with casualties, a second patient of the same incident gets the next key and with it
        // another age and gender.
        const int key = baseId + p;
        // Code 16 is the one refused. 10 is used if the view has no other code, so the column is
        // filled with an empty list too.
        QString impression = codeFor(key, QStringLiteral("FIRECODESPROVIMPR"),
                                     [](const QString& c) { return c == QLatin1String("16"); });
        if (impression.isEmpty())
            impression = QStringLiteral("10");
        // The patient is reached and handed over at the incident's own arrival and clearing, so
        // both times lie within the call without a further check.
        const int no = moduleRow("EMS", {baseId},
                                 {"NAME_ID", "ARRIVEDATPATIENTDATE", "PATIENTTRANSFERDATE",
                                  "PROVIDERASSESSMENT", "AGE", "MONTHSFLAG", "GENDER",
                                  "PATIENTSTATUS", "PULSEONTRANSFERFLAG", "DISPOSITION"},
                                 {nameId, at(tm.arrival), at(tm.cleared), impression, 1 + key % 90,
                                  0, QString::number(1 + key % 2),
                                  codeForOr(key, QStringLiteral("FIRECODESPATIENTSTAT"), "2"),
                                  QString::number(1 + key % 2), QString::number(1 + key % 5)});
        // These lists are keyed by the patient number alone, unlike the casualty lists, which also
        // carry the incident.
        const QVariantList patient{no};
        moduleRow("EMSSAFETYEQUIPMENT", patient, {"CODE"}, {QStringLiteral("N")});
        moduleRow("EMSHUMANFACTORS", patient, {"CODE"}, {QStringLiteral("N")});
        moduleRow("EMSOTHERFACTORS", patient, {"CODE"}, {QStringLiteral("N")});
        moduleRow("EMSPROCEDURESUSED", patient, {"CODE"}, {QStringLiteral("NN")});
        moduleRow("EMSBODYSITEOFINJURY", patient, {"BODYSITE", "INJURYTYPE"},
                  {QString::number(1 + key % 9), QString::number(1 + key % 7)});
    }

    // A chemical released, as the chemical window saves one: its state, where it was
    // released, the buildings evacuated (or none), no casualties, and the codes the window
    // gives lists left empty. The HazMat code lists and the chemical list ship empty, so the
    // coded columns take a code only where a list was loaded.
    void hazMatChemical(int baseId, int c)
    {
        // Besides the key this method uses code(), which makes a random draw for each of the three
        // lists that is loaded. Loading one therefore changes the rows that follow for the same
        // seed; with empty lists no draw is made.
        const int key = baseId + c;
        // One in three evacuated no area, and so no people and no buildings.
        const bool noBuildings = key % 3 == 0;
        // The evacuation columns must agree with each other. Key 9 evacuates nobody, so both none
        // flags are 1 and both counts 0; key 10 has both flags 0, 10 people and 1 building.
        const int no = moduleRow(
            "HAZMATINCIDENT", {baseId},
            {"DOTCLASS", "CHEMICALID", "MODISPOSITION", "CONTAINERTYPE", "PHYSSTATERELEASED",
             "RELEASEINSIDEOUTSIDE", "STORYOFRELEASE", "AREAEVACUATEDNONE", "ESTNOPEOPLEEVAC",
             "ESTNOBLDGEVAC", "ESTNOBLDGNONE", "CAUSEOFRELEASE", "HAZMATDEATHS", "HAZMATINJURIES"},
            {nullIfEmpty(code(QStringLiteral("FCHMDOTCLASS"))), chemicalId(key),
             codeForOr(key, QStringLiteral("FCHMDISPOSITION"), "1"),
             nullIfEmpty(code(QStringLiteral("FCHMCONTAINERTYPE"))),
             QStringList{"1", "2", "3", "U"}[key % 4], QString::number(1 + key % 2),
             key % 2 == 0 ? QVariant(1 + key % 3) : QVariant(),
             noBuildings ? QStringLiteral("1") : QStringLiteral("0"),
             noBuildings ? 0.0 : double(key % 40), noBuildings ? 0 : 1 + key % 5,
             noBuildings ? QStringLiteral("1") : QStringLiteral("0"),
             nullIfEmpty(code(QStringLiteral("FCHMCAUSERELEASE"))), 0, 0});
        // The incident with the chemical's number is the parent key of the three lists.
        const QVariantList chemical{baseId, no};
        moduleRow("HAZMATACTIONSTAKEN", chemical, {"CODE"}, {QStringLiteral("34")});
        moduleRow("HAZMATFACTORS", chemical, {"CODE"}, {QStringLiteral("UU")});
        moduleRow("HAZMATMITFACTORS", chemical, {"CODE"}, {QStringLiteral("NN")});
    }

    // Lets a coded column without a loaded list hold NULL instead of an empty text.
    static QVariant nullIfEmpty(const QString& value)
    {
        return value.isEmpty() ? QVariant() : QVariant(value);
    }

    // A victim's rescue record: the victim, the response and the situation, and a row in each
    // of its five lists, with a code of the list where it has any (they ship empty).
    void rescue(int baseId, int nameId)
    {
        // Unlike the other victim records this one is filled by random draws, so a change to its
        // values shifts the incidents written after it.
        const int no = moduleRow(
            "RESCUE", {baseId},
            {"NAME_ID", "AGE", "GENDER", "PERSONNELRESP", "CRASHUNITSRESP", "ALSUNITSRESP",
             "APPRESP", "OTHERVEHRESP", "PROPERTYINVOLVED", "LOCATIONCONDUCTED", "SITUATIONTYPE",
             "SEATBELTWORN", "INJURY", "VICTIMFOUND", "VICTIMSTATUS"},
            {nameId, between(1, 90), QString::number(between(1, 2)), between(2, 12), between(0, 2),
             between(0, 2), between(1, 4), between(0, 2), QString::number(between(1, 4)),
             code(QStringLiteral("FCRLOCATIONRESCUECONDUCTED")),
             code(QStringLiteral("FCRTYPEOFSITUATION")), between(1, 2), between(1, 2),
             QStringLiteral("1"), chance(95) ? QStringLiteral("1") : QStringLiteral("2")});
        // Each pair names a list table and the view its code comes from; the rows are keyed by the
        // rescue's number alone. A view without codes is replaced by a drawn number from 10 to 99,
        // so each list still gets its row.
        for (const auto& [table, view] : {std::pair{"RESCUEACTIONS", "FCRACTIONTAKEN"},
                                          std::pair{"RESCUECOMPLAINTS", "FCRVICTIMCOMPLAINTS"},
                                          std::pair{"RESCUEEQUIPMENT", "FCREQUIPMENTUSED"},
                                          std::pair{"RESCUEINJURYSITE", "FCRINJURYSITE"},
                                          std::pair{"RESCUEOBSERVED", "FCROBSERVEDCONDITION"}}) {
            const QString listed = code(QLatin1String(view));
            moduleRow(table, {no}, {"CODE"},
                      {listed.isEmpty() ? QString::number(between(10, 99)) : listed});
        }
    }

    // The structure module as the audit accepts it: an enclosed building where the type
    // needs one and another structure for 112, its status, height and size (square feet or
    // length and width, never both), a fire that spread beyond its room of origin and
    // damaged one story, and what contributed to the flame spread.
    void structureModule(int baseId, const QString& number, const QString& exposure,
                         const QString& type, const QString& detectorAlerted)
    {
        const QString structureTypes = QStringLiteral("FIRECODESSTRUCTYPE");
        // 111 and the confined types take one of the two enclosed building codes; other types take
        // any structure code of the view.
        QString structureType =
            needsEnclosedBuilding(type) ? pick(QStringList{"1", "2"}) : code(structureTypes);
        const auto building = [](const QString& c) {
            return c == QLatin1String("1") || c == QLatin1String("2");
        };
        // Type 112 must not end up as a building. The new choice goes by the key and costs no
        // draw, so the rows after it do not depend on whether it was needed.
        if (type == QLatin1String("112") && building(structureType))
            structureType = codeFor(baseId, structureTypes, building);
        // Occupants alerted by a detector means one was present.
        const QString presence = detectorAlerted == QLatin1String("1")
                                     ? QStringLiteral("1")
                                     : pick(QStringList{"N", "1", "U"});
        // Even keys give an area, odd ones length and width: incident 100 has 2,800 square feet,
        // incident 101 measures 31 by 21. The other columns stay null.
        const bool squareFeet = baseId % 2 == 0;
        // At least one story stands above grade, so the story of origin, 1, exists in each
        // building. The same detector answer goes into the base row, which is why the caller draws
        // it and passes it in.
        moduleRow("FIRESTRUCTURE", {baseId},
                  {"INCIDENTNO", "EXPOSURE", "STRUCTURETYPE", "STRUCTURESTATUS",
                   "STORIESABOVEGRADE", "STORIESBELOWGRADE", "TOTALSQUAREFEET", "BUILDINGLENGTH",
                   "BUILDINGWIDTH", "STORYOFFIREORIGIN", "DETECTORPRESENCE", "AESPRESENCE",
                   "FIRESPREAD", "STORIESDAMAGEDMINOR", "NOFLAMESPREAD", "ITEMCONTRIBUTINGTOSPREAD",
                   "MATERIALCONTRIBUTINGTOSPREAD"},
                  {number, exposure, structureType,
                   codeFor(baseId, QStringLiteral("FIRECODESBLDSTATUS")), 1 + baseId % 3,
                   baseId % 2, squareFeet ? QVariant(800 + baseId % 40 * 100) : QVariant(),
                   squareFeet ? QVariant() : QVariant(20 + baseId % 30),
                   squareFeet ? QVariant() : QVariant(20 + baseId % 20), 1, presence,
                   QStringLiteral("N"), QString::number(2 + baseId % 3), 1, 0,
                   codeFor(baseId, QStringLiteral("FIRECODESITEMFIRSTIGNITED")),
                   codeFor(baseId, QStringLiteral("FIRECODESTYPEOFMATERIALIGNITED"))});
    }

    // The wildland module as the audit accepts it: area type, cause, heat source, whole acres
    // and right of way given, located by latitude and longitude or by the land survey, the
    // person responsible with gender and activity when known, the none codes in the factor
    // and suppression lists, and its owners (none federal, so no agency is asked for).
    // Chosen by the incident's key, so the random draws stay those of the seed.
    void wildlandModule(int baseId, const QString& exposure)
    {
        // Decides which of the two ways of locating is filled, the other staying null. Incident
        // 101 gets latitude 33.01 and longitude 115.01; incident 100 gets township 21.5, range 11
        // and section 29.
        const bool survey = baseId % 4 == 0;
        const bool personKnown = baseId % 3 == 0;
        const QVariant none;
        // The value is worked out even when it is then left out. That is harmless for the sequence
        // because none of the values below makes a random draw.
        const auto when = [&none](bool given, const QVariant& value) {
            return given ? value : none;
        };
        // Matched by position with the values that follow, 27 of each. The insert compares only
        // the number, so a column moved here has to be moved there too.
        const QStringList columns{"LATITUDE",
                                  "LONGITUDE",
                                  "TOWNSHIP",
                                  "NORTHSOUTHFLAG",
                                  "RANGE",
                                  "EASTWESTFLAG",
                                  "SECTION",
                                  "SUBSECTION",
                                  "MERIDIAN",
                                  "AREATYPE",
                                  "FIRECAUSE",
                                  "HEATSOURCE",
                                  "WINDSPEED",
                                  "AIRTEMP",
                                  "RELHUMIDITY",
                                  "NOBLDGSINV",
                                  "NOBLDGSTHREATENED",
                                  "TOTALACRESBURNED",
                                  "RESPONSIBLEPERSON",
                                  "GENDER",
                                  "AGE",
                                  "PERSONACTIVITY",
                                  "RIGHTOFWAYDISTANCE",
                                  "TYPERIGHTOFWAY",
                                  "ELEVATION",
                                  "FLAMELENGTH",
                                  "RATEOFSPREAD"};
        const QVariantList values{
            when(!survey, 32.0 + baseId % 900 / 100.0),
            when(!survey, 114.0 + baseId % 700 / 100.0),
            when(survey, 1.5 + baseId % 40),
            when(survey, QStringLiteral("N")),
            when(survey, 1 + baseId % 30),
            when(survey, QStringLiteral("E")),
            when(survey, 1 + baseId % 36),
            when(survey, QStringLiteral("NE")),
            when(survey, QStringLiteral("21")),
            codeForOr(baseId, QStringLiteral("FCWLAREATYPE"), "1"),
            codeForOr(baseId, QStringLiteral("FCWLFIRECAUSE"), "2"),
            codeForOr(baseId, QStringLiteral("FCWLHEATSOURCE"), "10"),
            5 + baseId % 20,
            60 + baseId % 40,
            10 + baseId % 60,
            0,
            baseId % 3,
            1 + baseId % 500,
            personKnown ? QStringLiteral("1") : QStringLiteral("2"),
            when(personKnown, QString::number(1 + baseId % 2)),
            when(personKnown, 18 + baseId % 60),
            when(personKnown, codeForOr(baseId, QStringLiteral("FCWLPERSONACT"), "1")),
            baseId % 50,
            codeForOr(baseId, QStringLiteral("FCWLTYPEROW"), "1"),
            200 + baseId % 2000,
            1 + baseId % 10,
            1 + baseId % 30};
        moduleRow("WILDLANDINCIDENT", {baseId}, columns, values);
        // As in the fire module, a further exposure names 71 instead of the none code.
        moduleRow("WILDLANDFACTORS", {baseId}, {"CODE"},
                  {exposure == QLatin1String("0") ? QStringLiteral("NN") : QStringLiteral("71")});
        moduleRow("WILDLANDHUMANFACTORS", {baseId}, {"CODE"}, {QStringLiteral("N")});
        moduleRow("WILDLANDSUPPRESSION", {baseId}, {"CODE"}, {QStringLiteral("NNN")});
        if (baseId % 5 == 0)
            moduleRow("WILDLANDCROPS", {baseId}, {"CROP"}, {QStringLiteral("WHEAT")});
        // A single owner holds the full 100 percent. Code 6 is refused when the owner is chosen.
        moduleRow("WILDLANDPROPERTY", {baseId}, {"OWNERSHIPFLAG", "CODE", "TOTALACRESPERCENTAGE"},
                  {QStringLiteral("1"),
                   codeFor(baseId, QStringLiteral("FCWLPROPOWN"),
                           [](const QString& c) { return c == QLatin1String("6"); }),
                   100});
    }

    void writeExposureCore(const QString& number, const QString& exposure, const Department& d,
                           const QString& company, int baseId, const QString& type, Kind kind,
                           int location, int civilians, int firefighters, const Times& tm,
                           const QStringList& actionCodes, const QString& mutualAid,
                           bool wildland = false)
    {
        // Serves both the base incident and a further exposure: the number with the exposure tells
        // them apart here, while the rows below hang on baseId, which each of the two has for
        // itself.
        insert(QStringLiteral("FIRE_INCIDENT_MASTER"),
               {"INCIDENTNO", "EXPOSURE", "COMPANY_ID", "FDID", "USERID"},
               {number, exposure, company, d.fdid, 1});
        // kind arrives with structure and wildland fires already turned into Fire, so this is true
        // for them as well.
        const bool fire = kind == Kind::Fire;
        const bool structure = fire && isStructureFire(type);
        // Values cover the losses; a confined fire loses at most 5,000.
        const int propertyLoss =
            isConfinedFire(type) ? between(0, 5) * 1000 : between(0, 250) * 1000;
        // Losses and the detector answer are drawn for each kind of call, though they are stored
        // only for fires or structure fires. Moving these draws under a condition would change
        // what a seed produces.
        const int contentsLoss = between(0, 60) * 1000;
        const QString detectorAlerted = pick(QStringList{"1", "2", "U"});
        // Values are the loss plus a margin, so they cannot fall below it: a property loss of
        // 40,000 with a margin of 300,000 gives a value of 340,000. Columns that do not apply to
        // the kind of call are stored as NULL.
        insert(QStringLiteral("FIRE_INCIDENT_BASE_INFORMATION"),
               {"ID",
                "INCIDENTNO",
                "EXPOSURE",
                "FDID",
                "LOCATION_ID",
                "INCIDENTTYPE",
                "WILDLANDFLAG",
                "MUTUALAID",
                "SHIFT",
                "PROPERTYLOSS",
                "CONTENTSLOSS",
                "PROPERTYVALUE",
                "CONTENTSVALUE",
                "FIRESERVICEFATALITIES",
                "OTHERFATALITIES",
                "FIRESERVICEINJURIES",
                "OTHERINJURIES",
                "DETECTORALERTEDOCCUPANTS",
                "HAZARDOUSMATERIALSRELEASED",
                "MIXEDPROPERTYUSE",
                "PROPERTYUSE",
                "JURISDICTION",
                "INCIDENTSTATUS"},
               {baseId,
                number,
                exposure,
                d.fdid,
                location,
                type,
                wildland ? 1 : 0,
                mutualAid,
                QString(QChar(u'A' + between(0, 2))),
                fire ? QVariant(propertyLoss) : QVariant(),
                fire ? QVariant(contentsLoss) : QVariant(),
                structure ? QVariant(propertyLoss + between(100, 900) * 1000) : QVariant(),
                structure ? QVariant(contentsLoss + between(20, 200) * 1000) : QVariant(),
                0,
                0,
                firefighters,
                civilians,
                structure ? QVariant(detectorAlerted) : QVariant(),
                kind == Kind::HazMat
                    ? code(QStringLiteral("FIRECODESHAZMATREL"), {"1", "2", "3", "4", "5"})
                    : codeOr(QStringLiteral("FIRECODESHAZMATREL"), QStringLiteral("N")),
                codeOr(QStringLiteral("FIRECODESMIXEDUSE"), QStringLiteral("NN")),
                chance(45)
                    ? codeOr(QStringLiteral("FIRECODESPROPERTYUSE"), QStringLiteral("419"))
                    : code(QStringLiteral("FIRECODESPROPERTYUSE"), {"1", "3", "4", "5", "9"}),
                QStringLiteral("1"),
                QStringLiteral("1")});
        insert(QStringLiteral("INCIDENTADDRESS"),
               {"ID", "CENSUSTRACT", "LOCATIONTYPE", "CROSSSTREET"},
               {baseId, QString::number(between(100000, 999999)), QStringLiteral("1"),
                chance(30) ? QVariant(pick(streetNames)) : QVariant()});
        // Only the control time can be unset, so only it goes through at().
        insert(
            QStringLiteral("ALARM_STATISTICS"),
            {"ID", "ALARMDATE", "DISPATCHDATE", "ENROUTEDATE", "ARRIVALDATE", "CONTROLLEDDATE",
             "CLEAREDDATE"},
            {baseId, tm.alarm, tm.dispatch, tm.enroute, tm.arrival, at(tm.controlled), tm.cleared});
        // An empty list writes no row; that is how the failing share of incidents comes about.
        for (const QString& action : actionCodes)
            insert(QStringLiteral("ACTION_TAKEN"), {"ID", "ACTIONTAKEN"}, {baseId, action});
        // Asked before fire, which holds for wildland calls too: the wildland module stands in
        // place of the fire module.
        if (wildland) {
            wildlandModule(baseId, exposure);
        } else if (fire) {
            // A further exposure starts with cause "0": the cause is the base incident's.
            fireModule(baseId, number, exposure, type,
                       exposure == QLatin1String("0") ? code(QStringLiteral("FIRECODESCAUSEIGN"))
                                                      : QStringLiteral("0"));
            // Added to the fire module, not instead of it, with the detector answer already stored
            // in the base row.
            if (structure)
                structureModule(baseId, number, exposure, type, detectorAlerted);
        }
    }

    // Sums over the units of one incident, collected by apparatus and written by callSummary. The
    // zeros it starts with serve for an exposure that has no units.
    struct Crew {
        int suppressionApparatus = 0, emsApparatus = 0, otherApparatus = 0;
        int suppressionPeople = 0, emsPeople = 0, otherPeople = 0;
    };

    // Writes the responding units with their people and answers the totals, so that the summary
    // agrees with the rows. It needs the incident's times, since each unit has to stay within
    // them.
    Crew apparatus(int baseId, Kind kind, const Department& d, const Times& tm)
    {
        Crew crew;
        // Fires get two to four units and hazardous material calls one to three; for other calls
        // three in four have a single unit.
        const int count = kind == Kind::Fire     ? between(2, 4)
                          : kind == Kind::HazMat ? between(1, 3)
                                                 : (chance(75) ? 1 : 2);
        for (int a = 0; a < count; ++a) {
            // Drawn ahead because the unit's row and its people both carry it; it is passed to
            // moduleRow below.
            const int no = number("APPARATUSRESPONSE");
            const bool ems = kind == Kind::Ems && a == 0;
            // The first unit of an EMS call has use 2. Units at fires and the first unit of other
            // calls have 1, and further units have 0.
            const QString use = ems                              ? QStringLiteral("2")
                                : (kind == Kind::Fire || a == 0) ? QStringLiteral("1")
                                                                 : QStringLiteral("0");
            // Letter, last digit of the department, station: the second unit of department 11001
            // from station 2 is T12.
            const QString unit = QStringLiteral("%1%2%3")
                                     .arg(ems ? QLatin1Char('M') : QLatin1Char(a % 2 ? 'T' : 'E'))
                                     .arg(d.fdid.right(1))
                                     .arg(between(1, stationsPerDepartment));
            const QDateTime dispatch = tm.dispatch.addSecs(a * between(0, 60));
            const QDateTime enroute = dispatch.addSecs(between(30, 90));
            // No unit arrives before the incident's first arrival nor clears after its clearing.
            // One that would arrive at 10:20 at a call cleared at 10:15 gets 10:15 for both, which
            // is why the smaller of the two is stored as arrival below.
            const QDateTime arrival = std::max(enroute.addSecs(between(120, 600)), tm.arrival);
            const QDateTime clear = std::min(arrival.addSecs(between(300, 3600)), tm.cleared);
            const int people = between(2, 4);
            moduleRow("APPARATUSRESPONSE", {baseId},
                      {"FDID", "APPARATUSID", "APPARATUSUSE", "SENTFLAG", "NUMBERPEOPLE",
                       "INSERVICEDATE", "DISPATCHDATE", "ENROUTEDATE", "ARRIVALDATE", "CLEARDATE"},
                      {d.fdid, unit, use, 1, people, tm.alarm, dispatch, enroute,
                       std::min(arrival, clear), clear},
                      no);
            // A copy is shuffled and its first members taken, so nobody appears twice on one unit
            // and the department's own order stays parallel to the personnel numbers. The up to
            // four people are well within the thirty of a department.
            std::vector<int> members = d.personnel;
            std::shuffle(members.begin(), members.end(), rng);
            for (int p = 0; p < people; ++p)
                moduleRow("PERSONNELRESPONSE", {baseId, no}, {"PERSONNELID", "ATTENDFLAG"},
                          {members.at(p), 1});
            // Counted under the same use code that was stored with the unit.
            if (use == QLatin1String("1")) {
                ++crew.suppressionApparatus;
                crew.suppressionPeople += people;
            } else if (use == QLatin1String("2")) {
                ++crew.emsApparatus;
                crew.emsPeople += people;
            } else {
                ++crew.otherApparatus;
                crew.otherPeople += people;
            }
        }
        return crew;
    }

    // Needs the totals of the units and so comes after apparatus; a further exposure passes an
    // empty Crew.
    void callSummary(int baseId, const Crew& crew)
    {
        insert(QStringLiteral("CALL_SUMMARY"),
               {"ID", "NOOFALARMS", "RESOURCECOUNTINCMUTUALAID", "NOOFSUPPRESSIONPERSONNEL",
                "NOOFEMSPERSONNEL", "NOOFOTHERPERSONNEL", "NOOFSUPPRESSIONAPPARATUS",
                "NOOFEMSAPPARATUS", "NOOFOTHERAPPARATUS"},
               {baseId, 1, 0, crew.suppressionPeople, crew.emsPeople, crew.otherPeople,
                crew.suppressionApparatus, crew.emsApparatus, crew.otherApparatus});
    }

    // Writes one incident from the base row outwards: core rows first, then units and their
    // summary, approval and aid, people with their module rows, and last a possible further
    // exposure. The conditions that draw nothing for other kinds are part of the sequence, so the
    // order of these steps should stay as it is.
    void incident(Totals& totals)
    {
        const Kind drawn = drawKind();
        // Structure and wildland fires are fires in every other respect.
        const bool wildland = drawn == Kind::Wildland;
        // The drawn kind is needed once more for the type below; from there on only the folded
        // kind and the wildland flag are used.
        const Kind kind = drawn == Kind::StructureFire || wildland ? Kind::Fire : drawn;
        // A reference into the vector, which does not change any more once the setup is done.
        const Department& d = pick(departments);
        const QString company = pick(d.stations);
        // Padded to seven digits: after 41 comes 0000042. The counter is raised first, so it holds
        // the last number used.
        const QString number = QStringLiteral("%1").arg(++lastNumber, 7, 10, QLatin1Char('0'));
        const QString type = incidentType(drawn);
        const Times tm = times(kind);
        QStringList actionCodes = actions(kind, type);
        // The test for zero comes first and saves the draw, so a run without failing incidents has
        // the same sequence as if the option did not exist.
        if (failingPercent > 0 && chance(failingPercent))
            actionCodes.clear();
        const int location = d.locations.at(between(0, int(d.locations.size()) - 1));
        const int baseId = key(QStringLiteral("INCIDENT_GEN"));
        // Eight percent of the calls have mutual aid, each of the four codes with equal chance.
        // For fires 3 becomes 1 and 4 becomes 2 below.
        QString mutualAid =
            chance(92) ? QStringLiteral("N") : pick(QStringList{"1", "2", "3", "4"});
        // Aid given leaves the fire module to the department that had the fire: the fires
        // written here received their aid.
        if (kind == Kind::Fire &&
            (mutualAid == QLatin1String("3") || mutualAid == QLatin1String("4")))
            mutualAid = mutualAid == QLatin1String("3") ? QStringLiteral("1") : QStringLiteral("2");
        // Only fires roll for casualties. The counts are fixed here because the base row stores
        // them, and the loops further down write exactly as many records.
        const int civilians = kind == Kind::Fire && chance(civilianPercent) ? between(1, 2) : 0;
        const int firefighters = kind == Kind::Fire && chance(servicePercent) ? 1 : 0;

        writeExposureCore(number, QStringLiteral("0"), d, company, baseId, type, kind, location,
                          civilians, firefighters, tm, actionCodes, mutualAid, wildland);
        const Crew crew = apparatus(baseId, kind, d, tm);
        callSummary(baseId, crew);

        // Reported on the day of clearing and approved up to three days later, so the approval
        // never comes before the report.
        insert(QStringLiteral("INCIDENTAPPR"),
               {"ID", "INCIDENTAPPROVALID", "AUTHORITYTYPE", "PERSONNEL_ID", "DATEAPPROVED",
                "DATEREPORTED", "OFFICERINCHARGE"},
               {baseId, key(QStringLiteral("INCIDENTAPPROVAL_GEN")), QStringLiteral("1"),
                pick(d.personnel), tm.cleared.date().addDays(between(0, 3)), tm.cleared.date(),
                pick(d.personnel)});
        if (mutualAid != QLatin1String("N")) {
            const Department& other = pick(departments);
            insert(QStringLiteral("INCIDENTAID"),
                   {"ID", "INCIDENTAIDID", "FDIDAID", "FDIDSTATE", "DEPARTMENTALINCIDENTNO"},
                   {baseId, key(QStringLiteral("INCIDENTAID_GEN")), other.fdid,
                    QStringLiteral("CA"),
                    QString::number(between(1, 9999999)).rightJustified(7, QLatin1Char('0'))});
        }

        // Shared by the owner, casualties, patients and victims, so the people of one incident are
        // numbered without a repeat.
        int sequence = 0;
        if (kind == Kind::Fire && chance(60))
            person(baseId, QStringLiteral("O"), ++sequence, true);
        for (int c = 0; c < civilians; ++c) {
            // The person is written first, as the casualty record refers to the name's key.
            const int nameId = person(baseId, QStringLiteral("C"), ++sequence, chance(50));
            civilianCasualty(baseId, c, nameId, number, tm);
        }
        for (int f = 0; f < firefighters; ++f) {
            // The casualty is named by personnel number, such as P000121, and not by the key that
            // the unit rows use. Equipment failure and remarks hang on the casualty's number
            // alone.
            const int casualty = moduleRow(
                "SERVICE_CASUALTY_INCIDENT", {baseId},
                {"INCIDENTNO", "EXPOSURE", "PERSONNEL_ID", "DATETIMEOFINJURY", "SEVERITY"},
                {number, QStringLiteral("0"), pick(d.personnelNumbers), tm.arrival,
                 QStringLiteral("1")});
            if (chance(30))
                moduleRow("SERVICE_EQUIPMENT_FAILURE", {casualty}, {"MANUFACTURER", "MODEL"},
                          {QStringLiteral("ACME"), QStringLiteral("X2")});
            if (chance(50))
                moduleRow("SERVICE_CASUALTY_REMARKS", {casualty}, {"REMARKS"},
                          {QStringLiteral("Treated on scene and released.")});
        }
        if (kind == Kind::Ems) {
            const int patients = chance(85) ? 1 : 2;
            // person runs before emsPatient as its argument, so the name exists when the patient
            // row refers to it.
            for (int p = 0; p < patients; ++p)
                emsPatient(baseId, p, person(baseId, QStringLiteral("P"), ++sequence, chance(70)),
                           tm);
        }
        if (kind == Kind::HazMat) {
            const int chemicals = chance(80) ? 1 : 2;
            for (int c = 0; c < chemicals; ++c)
                hazMatChemical(baseId, c);
        }
        // As with the failing share, zero percent makes no draw, so the option changes nothing
        // while it is off.
        if (kind == Kind::Fire && arsonPercent > 0 && isArsonType(type) && chance(arsonPercent))
            arsonRecord(baseId);
        if (kind == Kind::Rescue)
            rescue(baseId, person(baseId, QStringLiteral("V"), ++sequence, false));
        if (chance(30))
            insert(QStringLiteral("INCIDENTNARRATIVE"), {"ID", "INCIDENTREMARKSID", "REMARKS"},
                   {baseId, key(QStringLiteral("INCIDENTREMARKS_GEN")),
                    QStringLiteral("Units arrived at %1, situation handled, returned to quarters.")
                        .arg(tm.arrival.time().toString(QStringLiteral("hh:mm")))});
        // Half of the incidents are verified, one day after clearing.
        if (chance(50))
            insert(QStringLiteral("INCIDENTVERIFIED"), {"ID", "DATE_STAMP"},
                   {baseId, tm.cleared.addDays(1)});
        ++totals.incidents;

        // A neighbouring building caught: a further exposure with the same place and times.
        if (kind == Kind::Fire && chance(10)) {
            // The exposure has its own key but shares the number of the incident, with exposure 1
            // in place of 0. It has no casualties, units or people, so its summary counts are
            // zero, and it is counted apart from the incidents.
            const int exposureId = key(QStringLiteral("INCIDENT_GEN"));
            writeExposureCore(number, QStringLiteral("1"), d, company, exposureId, type, kind,
                              location, 0, 0, tm, actionCodes, mutualAid, wildland);
            callSummary(exposureId, Crew{});
            ++totals.exposures;
        }
    }
};

IncidentGenerator::IncidentGenerator(fb::Attachment& attachment, std::uint32_t seed)
    : d(std::make_unique<Impl>(attachment, seed))
{
}

// Defined here, where Impl is complete, because the pointer to it cannot be destroyed where it is
// only declared.
IncidentGenerator::~IncidentGenerator() = default;

// To be called before generate, which reads the shares as it goes. A module is either a share of
// the fires or a share of the calls, and the two are checked differently.
void IncidentGenerator::setModulePercent(IncidentModule module, int percent)
{
    // Casualties and arson records come with fires: their share is one of the fires.
    const std::map<IncidentModule, int*> fireShares{
        {IncidentModule::CivilianCasualty, &d->civilianPercent},
        {IncidentModule::ServiceCasualty, &d->servicePercent},
        {IncidentModule::Arson, &d->arsonPercent}};
    if (const auto share = fireShares.find(module); share != fireShares.end()) {
        // Shares of the fires are independent of each other, so each may go up to 100 without
        // regard to the others.
        if (percent < 0 || percent > 100)
            throw std::invalid_argument("a share of the fires must lie between 0 and 100 percent");
        *share->second = percent;
        return;
    }
    // The module names are tied to the kinds here; Structure and Wildland map to kinds that the
    // built-in table does not contain, so they appear only through this setting.
    const std::map<IncidentModule, Kind> kinds{{IncidentModule::Fire, Kind::Fire},
                                               {IncidentModule::Ems, Kind::Ems},
                                               {IncidentModule::HazMat, Kind::HazMat},
                                               {IncidentModule::Rescue, Kind::Rescue},
                                               {IncidentModule::Structure, Kind::StructureFire},
                                               {IncidentModule::Wildland, Kind::Wildland}};
    const auto kind = kinds.find(module);
    if (kind == kinds.end())
        throw std::invalid_argument("the generator gives this module no share of its own yet");
    // A second call for the same module replaces its share and does not add to it.
    d->kindPercents[kind->second] = percent;
    int total = 0;
    for (const auto& [k, share] : d->kindPercents)
        total += share;
    // These shares divide the calls among them, so they are limited together: 60 and 50 make 110
    // and are refused, while 60 and 40 leave nothing for the other kinds.
    if (percent < 0 || total > 100)
        throw std::invalid_argument("module shares must lie between 0 and 100 percent in all");
}

// The span includes both ends: 0 puts each alarm on 2025-01-01. It must not be negative, as it is
// the upper end of a random range starting at 0.
void IncidentGenerator::setAlarmDays(int days)
{
    d->alarmDays = days;
}

// From 0 to 100; the incidents it hits keep their other rows and lack only the actions.
void IncidentGenerator::setFailingPercent(int percent)
{
    d->failingPercent = percent;
}

IncidentGenerator::Totals IncidentGenerator::generate(int count)
{
    Totals totals;
    d->begin();
    {
        // In a block of its own, so the statement is gone before the transaction it was prepared
        // under is committed. A counter that is not a number reads as 0, and numbering then starts
        // at 1.
        fb::Statement counter(d->db, *d->t, QStringLiteral("SELECT INCIDENTNO FROM SYSTEM"));
        counter.execute(*d->t);
        d->lastNumber = counter.value(0).toString().trimmed().toInt();
    }
    // Must come before the first incident, which picks its department, people and place from what
    // is set up here.
    d->setUpDepartments();
    for (int i = 0; i < count; ++i) {
        d->incident(totals);
        // With 5,000 incidents this commits after 2,000 and 4,000; the last 1,000 go with the
        // counter in the final commit. A new transaction is begun at once, so one is open for the
        // counter even when the count is an exact multiple.
        if ((i + 1) % incidentsPerTransaction == 0) {
            d->commit();
            d->begin();
        }
    }
    // The counter moves past the numbers used, so the program's next number is free.
    fb::Statement store(d->db, *d->t, QStringLiteral("UPDATE SYSTEM SET INCIDENTNO = :NO"));
    // Stored without the leading zeros used in the incidents, which the reading above accepts just
    // as well.
    store.setParam(QStringLiteral("NO"), QString::number(d->lastNumber));
    store.execute(*d->t);
    d->commit();
    // Taken after the last commit; the update of the counter is not among the rows.
    totals.rows = d->rows;
    return totals;
}

// Needs a file that can be built anew. The steps around the filling depend on the file not being
// attached: gfix runs once before the attachment is made and once after it is gone.
IncidentGenerator::Totals
IncidentGenerator::fillNewDatabase(const fb::ConnectionParams& params, int count,
                                   std::uint32_t seed,
                                   const std::function<void(IncidentGenerator&)>& configure)
{
    QElapsedTimer clock;
    clock.start();
    DatabaseBuilder::create(params);
    // Filled with forced writes off, then set on again as shipped before anything is timed.
    const bool unflushed = CommitCounts::setForcedWrites(params.database, false);
    auto attachment = fb::Attachment::attach(params);
    Totals totals;
    {
        // Its prepared statements go before the attachment does.
        IncidentGenerator generator(*attachment, seed);
        // Runs before any row is written, so the shares and spans it sets hold for the whole
        // database. An empty function leaves the defaults.
        if (configure)
            configure(generator);
        totals = generator.generate(count);
    }
    // Releases the file, as setForcedWrites needs it free of attachments.
    attachment->detach();
    // Only what was switched off is switched on again. A failure is reported but does not end the
    // run, as the rows are already committed.
    if (unflushed && !CommitCounts::setForcedWrites(params.database, true))
        std::printf("gfix could not set forced writes on again on %s\n",
                    qPrintable(params.database));
    std::printf("filled %s: %d incidents, %d further exposures, %lld rows in %.1f s\n",
                qPrintable(params.database), totals.incidents, totals.exposures, totals.rows,
                double(clock.elapsed()) / 1000);
    return totals;
}

} // namespace fire::bench
