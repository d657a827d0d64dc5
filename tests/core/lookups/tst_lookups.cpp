// The find-or-create lookups against the real procedures: the same values find the same row,
// one changed value makes a new row and leaves the old one as it was, and the search agrees
// with the insert (a lookup always finds the row it made before, blanks around a value or
// not). A failed lookup answers False with ID 0 and a reason, so no caller links a record
// to the row of an earlier run. Also the location key text and the ZIP code lookup with its
// two questions.
#include "core/lookups/TLocation.h"
#include "core/lookups/TPersonAddress.h"
#include "core/lookups/TPersonAddressType.h"
#include "core/lookups/TPersonName.h"
#include "core/lookups/TPersonPhone.h"
#include "core/lookups/TPersonPhoneType.h"
#include "core/lookups/TZipCode.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"
#include "tests/support/InputBoxAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <functional>
#include <memory>
#include <QHash>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>
#include <stdexcept>

using namespace fire;
using test::Asked;
using test::ModalDriver;

namespace {

// The database that makeSubject() gives to each lookup and that tableRows() and column() read back
// from, so both sides of a comparison look at the same data.
const QString fireDb = QStringLiteral("FIRE");

// Sets a lookup's fields by name, so that a table of cases can name the one it changes.
template <class L> struct Fields {
    QHash<QString, QString L::*> texts;
    QHash<QString, int L::*> numbers;

    void set(L& lookup, const QString& field, const QString& value) const
    {
        // An empty name means "change nothing", which is how a table of cases asks for a second
        // run with the same values.
        if (field.isEmpty())
            return;
        // The database name is accepted for every kind without being listed in the maps, so the
        // cases for an unknown or missing database need no extra setup.
        if (field == QLatin1String("DataBaseName"))
            lookup.DataBaseName = value;
        else if (texts.contains(field))
            lookup.*texts.value(field) = value;
        else if (numbers.contains(field))
            lookup.*numbers.value(field) = value.toInt();
        else
            throw std::logic_error(("no field " + field).toStdString());
    }
};

// One lookup under test, with its base values set: its table and key column, a setter
// for one field and its Execute.
struct Subject {
    QString table;
    QString key;
    // The lookup is held through its base class, which is enough to read ID and LastError. Copies
    // of a Subject share this one object, so a field set through one copy is seen by the others.
    std::shared_ptr<TKeyLookup> lookup;
    std::function<void(const QString&, const QString&)> set;
    std::function<bool()> execute;
};

// The concrete type L is known only here, so both closures capture the typed pointer while the
// Subject keeps the base one. Each closure shares ownership, which lets it be copied out and
// called after its Subject is gone.
template <class L>
Subject makeSubject(const QString& table, const QString& key, const L& base,
                    const Fields<L>& fields)
{
    auto lookup = std::make_shared<L>(base);
    // Set after the copy, so the builders below need not name a database; a test that wants
    // another one changes it through set().
    lookup->DataBaseName = fireDb;
    return {table, key, lookup,
            [lookup, fields](const QString& field, const QString& value) {
                fields.set(*lookup, field, value);
            },
            [lookup] { return lookup->Execute(); }};
}

// Shared by the address and the location, which carry the same street parts under the same member
// names. It adds to the maps, so the caller must not assign whole maps afterwards or these entries
// are lost.
template <class L> void addStreetFields(Fields<L>& f)
{
    f.numbers.insert(QStringLiteral("StreetNumber"), &L::StreetNumber);
    f.texts.insert(QStringLiteral("PreDirectional"), &L::PreDirectional);
    f.texts.insert(QStringLiteral("StreetName"), &L::StreetName);
    f.texts.insert(QStringLiteral("StreetSuffix"), &L::StreetSuffix);
    f.texts.insert(QStringLiteral("PostDirectional"), &L::PostDirectional);
    f.texts.insert(QStringLiteral("UnitDesignator"), &L::UnitDesignator);
    f.texts.insert(QStringLiteral("UnitNumber"), &L::UnitNumber);
    f.texts.insert(QStringLiteral("AptRoomNo"), &L::AptRoomNo);
}

// A person with a last name and no DBA. Leaving DBA empty matters to the failure cases: blanking
// the last name then leaves neither of the two, which the lookup refuses by its own rule.
Subject nameSubject()
{
    TPersonName n;
    n.PrefixID = 1;
    n.SuffixID = 2;
    n.LastName = QStringLiteral("Smith");
    n.FirstName = QStringLiteral("Ann");
    n.MiddleName = QStringLiteral("B");
    n.EMailAddress = QStringLiteral("ann@example.org");
    n.SocialSecurityNumber = QStringLiteral("123456789");
    n.DriversLicenseNumber = QStringLiteral("D1234");
    n.FederalIDNumber = QStringLiteral("987654321");
    n.IncidentNo = 7;
    Fields<TPersonName> f;
    f.numbers = {{"PrefixID", &TPersonName::PrefixID},
                 {"SuffixID", &TPersonName::SuffixID},
                 {"IncidentNo", &TPersonName::IncidentNo},
                 {"Exposure", &TPersonName::Exposure}};
    f.texts = {{"LastName", &TPersonName::LastName},
               {"FirstName", &TPersonName::FirstName},
               {"MiddleName", &TPersonName::MiddleName},
               {"EMailAddress", &TPersonName::EMailAddress},
               {"SocialSecurityNumber", &TPersonName::SocialSecurityNumber},
               {"DriversLicenseNumber", &TPersonName::DriversLicenseNumber},
               {"FederalIDNumber", &TPersonName::FederalIDNumber},
               {"DBA", &TPersonName::DBA}};
    return makeSubject(QStringLiteral("NAME"), QStringLiteral("NAME_ID"), n, f);
}

// The address line of these values is "MAIN ST 120 N Apt 4", 19 characters. The failure cases
// lengthen only the street name, so a change to the other parts here moves the length they arrive
// at.
Subject addressSubject()
{
    TPersonAddress a;
    a.AddressTypeID = 1;
    a.NameID = 1;
    a.ZipCode = QStringLiteral("29650");
    a.StreetName = QStringLiteral("MAIN");
    a.StreetSuffix = QStringLiteral("ST");
    a.StreetNumber = 120;
    a.PreDirectional = QStringLiteral("N");
    a.UnitNumber = QStringLiteral("4");
    Fields<TPersonAddress> f;
    addStreetFields(f);
    f.numbers.insert(QStringLiteral("AddressTypeID"), &TPersonAddress::AddressTypeID);
    f.numbers.insert(QStringLiteral("NameID"), &TPersonAddress::NameID);
    f.numbers.insert(QStringLiteral("ZipPlusFour"), &TPersonAddress::ZipPlusFour);
    f.texts.insert(QStringLiteral("ZipCode"), &TPersonAddress::ZipCode);
    f.texts.insert(QStringLiteral("AddressTwo"), &TPersonAddress::AddressTwo);
    f.texts.insert(QStringLiteral("PostalCode"), &TPersonAddress::PostalCode);
    return makeSubject(QStringLiteral("ADDRESS"), QStringLiteral("ADDRESS_ID"), a, f);
}

// The domestic number parts are filled and the extension and international number stay empty, so a
// case that sets an extension differs from the base row in that value alone.
Subject phoneSubject()
{
    TPersonPhone p;
    p.NameID = 1;
    p.AreaCode = QStringLiteral("864");
    p.PhoneNumber = QStringLiteral("5550100");
    p.PhoneTypeID = 1;
    Fields<TPersonPhone> f;
    f.numbers = {{"NameID", &TPersonPhone::NameID},
                 {"PhoneTypeID", &TPersonPhone::PhoneTypeID},
                 {"InternationalFlag", &TPersonPhone::InternationalFlag}};
    f.texts = {{"AreaCode", &TPersonPhone::AreaCode},
               {"PhoneNumber", &TPersonPhone::PhoneNumber},
               {"Extension", &TPersonPhone::Extension},
               {"InternationalNumber", &TPersonPhone::InternationalNumber}};
    return makeSubject(QStringLiteral("PHONE_NUMBER"), QStringLiteral("PHONE_NUMBER_ID"), p, f);
}

// A base line of 27 characters that a 30-character street name pushes past the 50 of
// LEGAL_DESCRIPTION.
Subject locationSubject()
{
    TLocation l;
    l.ZipCode = QStringLiteral("29650");
    l.StreetName = QStringLiteral("MAIN");
    l.StreetSuffix = QStringLiteral("BLVD");
    l.PostDirectional = QStringLiteral("NE");
    l.StreetNumber = 120;
    l.PreDirectional = QStringLiteral("N");
    l.UnitNumber = QStringLiteral("1200");
    Fields<TLocation> f;
    addStreetFields(f);
    f.texts.insert(QStringLiteral("ZipCode"), &TLocation::ZipCode);
    f.texts.insert(QStringLiteral("ParcelNumber"), &TLocation::ParcelNumber);
    f.texts.insert(QStringLiteral("TAZ"), &TLocation::TAZ);
    f.texts.insert(QStringLiteral("APN"), &TLocation::APN);
    return makeSubject(QStringLiteral("LOCATION"), QStringLiteral("LOCATION_ID"), l, f);
}

// Both type tables are described by a single text, so one template serves them; the table and key
// names are the only other difference.
template <class L> Subject typeSubject(const QString& table, const QString& key)
{
    L t;
    t.Description = QStringLiteral("Home");
    Fields<L> f;
    f.texts.insert(QStringLiteral("Description"), &L::Description);
    return makeSubject(table, key, t, f);
}

// Each call builds a new lookup with the base values, so a test that calls it twice compares two
// independent objects and the second cannot find its row through a leftover ID. The kind names are
// the ones used in the data tables; "zip" is not among them, as TZipCode is tested on its own.
Subject subject(const QString& kind)
{
    if (kind == QLatin1String("name"))
        return nameSubject();
    if (kind == QLatin1String("address"))
        return addressSubject();
    if (kind == QLatin1String("phone"))
        return phoneSubject();
    if (kind == QLatin1String("location"))
        return locationSubject();
    if (kind == QLatin1String("address type"))
        return typeSubject<TPersonAddressType>(QStringLiteral("ADDRESS_TYPE"),
                                               QStringLiteral("ADDRESS_TYPE_ID"));
    if (kind == QLatin1String("phone type"))
        return typeSubject<TPersonPhoneType>(QStringLiteral("PHONE_TYPE"),
                                             QStringLiteral("PHONE_TYPE_ID"));
    throw std::logic_error(("no lookup " + kind).toStdString());
}

// Every row of a table in key order, each as its values joined by "|" ("<null>" for NULL).
QStringList tableRows(const QString& table, const QString& key)
{
    return test::rowsAsText(Database::byName(fireDb),
                            QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, key), {},
                            QLatin1Char('|'), QStringLiteral("<null>"));
}

// Identifiers cannot be bound as parameters, so the names go into the text and only the ID is
// bound. A missing row and a NULL column both come back as an invalid QVariant, for which isNull()
// is true and toInt() gives 0.
QVariant column(const QString& table, const QString& key, int id, const QString& name)
{
    Query q(fireDb, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :ID").arg(name, table, key));
    q.paramByName(QStringLiteral("ID")).setAsInteger(id);
    q.open();
    return q.isEmpty() || q.fieldByName(name).isNull() ? QVariant() : q.fieldByName(name).value();
}

// ZIP_CODE is the name of the table and also of its key column.
qsizetype zipRows()
{
    return tableRows(QStringLiteral("ZIP_CODE"), QStringLiteral("ZIP_CODE")).size();
}

// One row of text columns.
void addRow(const char* name, std::initializer_list<QString> values)
{
    QTestData& row = QTest::newRow(name);
    for (const QString& v : values)
        row << v;
}

} // namespace

class LookupsTest : public QObject {
    Q_OBJECT

private slots:
    // A new database for each data row is what lets the tests count rows from zero and expect
    // exactly one after the first insert.
    void init() { tdb = std::make_unique<test::TestDatabase>(); }
    void cleanup()
    {
        // QTRY_VERIFY keeps events running while it waits. A dialog handler still waiting at this
        // point could otherwise act on a dialog of the next test, or touch local variables of the
        // one that has ended.
        QTRY_VERIFY(!ModalDriver::pending());
        tdb.reset();
    }

    void keyText_data();
    void keyText();

    void valuesMatchAndSharedRowsStay_data();
    void valuesMatchAndSharedRowsStay();
    void emptyValuesFindOneRow_data();
    void emptyValuesFindOneRow();
    void quotesAreStoredAsTyped_data();
    void quotesAreStoredAsTyped();
    void failedLookupLeavesNoKey_data();
    void failedLookupLeavesNoKey();
    void missingDatabaseNameRaises_data();
    void missingDatabaseNameRaises();

    void businessFlagFollowsDBA_data();
    void businessFlagFollowsDBA();
    void locationWithoutKeyTextIsZero_data();
    void locationWithoutKeyTextIsZero();
    void locationStoresItsValues();
    void addressLineIsBuiltAndStored();

    void zipCodeMissing_data();
    void zipCodeMissing();
    void zipCodeKnownIsFoundAsStored();
    void zipCodeUnknownShortIsNotAdded();
    void zipCodeUnknownIsAddedAfterAsking();
    void zipCodeCancelAddsNothing_data();
    void zipCodeCancelAddsNothing();
    void zipCodePromptsTakeTheirColumns();

private:
    std::unique_ptr<test::TestDatabase> tdb;
};

// The line is what gets displayed and stored, the key is what decides whether there is a location
// at all. They are equal in these cases except for a bare LOCATION NOT DEFINED, where the line
// keeps the text and the key is empty.
void LookupsTest::keyText_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("pre");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("post");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("key");

    const struct {
        const char* row;
        int number;
        const char* pre;
        const char* name;
        const char* suffix;
        const char* post;
        const char* unit;
        const char* line;
        const char* key;
    } cases[] = {
        {"every part", 120, "N", "MAIN", "ST", "", "4", "MAIN ST 120 N Apt 4",
         "MAIN ST 120 N Apt 4"},
        {"post-directional", 7, "", "OAK", "AVE", "SW", "", "OAK AVE SW 7 ", "OAK AVE SW 7 "},
        {"no pre-directional: two blanks before Apt", 120, "", "MAIN", "ST", "", "4",
         "MAIN ST 120  Apt 4", "MAIN ST 120  Apt 4"},
        {"street number 0 left out", 0, "N", "MAIN", "ST", "", "4", "MAIN ST N Apt 4",
         "MAIN ST N Apt 4"},
        {"negative street number left out", -3, "", "MAIN", "", "", "", "MAIN ", "MAIN "},
        {"parts trimmed", 5, " E ", "  ELM ", " RD", "", " 12 ", "ELM RD 5 E Apt 12",
         "ELM RD 5 E Apt 12"},
        {"unit number alone", 0, "", "", "", "", "4", " Apt 4", " Apt 4"},
        {"blank unit number", 9, "", "PINE", "", "", "  ", "PINE 9 ", "PINE 9 "},
        {"nothing", 0, "", "", "", "", "", "", ""},
        {"blanks only", 0, " ", "  ", " ", " ", " ", "", ""},
        {"LOCATION NOT DEFINED", 0, "", "LOCATION NOT DEFINED", "", "", "", "LOCATION NOT DEFINED ",
         ""},
        {"LOCATION NOT DEFINED with a number is a location", 12, "", "LOCATION NOT DEFINED", "", "",
         "", "LOCATION NOT DEFINED 12 ", "LOCATION NOT DEFINED 12 "},
    };
    for (const auto& c : cases)
        QTest::newRow(c.row) << c.number << QString::fromLatin1(c.pre)
                             << QString::fromLatin1(c.name) << QString::fromLatin1(c.suffix)
                             << QString::fromLatin1(c.post) << QString::fromLatin1(c.unit)
                             << QString::fromLatin1(c.line) << QString::fromLatin1(c.key);
}

void LookupsTest::keyText()
{
    QFETCH(int, number);
    QFETCH(QString, pre);
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QFETCH(QString, post);
    QFETCH(QString, unit);
    QFETCH(QString, line);
    QFETCH(QString, key);

    // Both functions work on the parts alone, without a lookup object, so a wrong text shows up
    // here before it appears as a row that is not found.
    StreetParts parts;
    parts.StreetNumber = number;
    parts.PreDirectional = pre;
    parts.StreetName = name;
    parts.StreetSuffix = suffix;
    parts.PostDirectional = post;
    parts.UnitNumber = unit;
    QCOMPARE(OneLineAddress(parts), line);
    QCOMPARE(LocationKeyText(parts), key);
}

// Each case changes one field of the base values and states whether the search should still hit
// the base row. Outer blanks do not count, but letter case does: " MAIN  " finds MAIN and "Main"
// does not.
void LookupsTest::valuesMatchAndSharedRowsStay_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("sameRow");

    const struct {
        const char* kind;
        const char* field;
        const char* value;
        bool sameRow;
    } cases[] = {
        {"name", "", "", true},
        {"name", "LastName", "  Smith ", true},
        {"name", "LastName", "SMITH", false},
        {"name", "FirstName", "Joan", false},
        {"name", "FirstName", "", false},
        {"name", "MiddleName", "C", false},
        {"name", "DBA", "Smith Hauling", false},
        {"name", "PrefixID", "3", false},
        {"name", "SuffixID", "4", false},
        {"name", "EMailAddress", "ann@example.com", false},
        {"name", "SocialSecurityNumber", "123456780", false},
        {"name", "IncidentNo", "8", true},
        {"address", "", "", true},
        {"address", "StreetName", " MAIN  ", true},
        {"address", "StreetName", "Main", false},
        {"address", "StreetNumber", "121", false},
        {"address", "ZipCode", " 29650 ", true},
        {"address", "ZipCode", "29651", false},
        {"address", "ZipCode", "", false},
        {"address", "UnitNumber", "5", false},
        {"address", "AddressTypeID", "2", false},
        {"address", "NameID", "2", false},
        {"address", "AddressTwo", "Rear", false},
        {"phone", "", "", true},
        {"phone", "PhoneNumber", " 5550100 ", true},
        {"phone", "PhoneNumber", "5550101", false},
        {"phone", "AreaCode", "803", false},
        {"phone", "Extension", "12", false},
        {"phone", "PhoneTypeID", "2", false},
        {"phone", "NameID", "2", false},
        {"location", "", "", true},
        {"location", "PreDirectional", " N ", true},
        {"location", "ParcelNumber", "not a number", true},
        {"location", "ParcelNumber", "1234", false},
        {"location", "StreetName", "ELM", false},
        {"location", "ZipCode", "", false},
        {"location", "UnitNumber", "1201", false},
        {"location", "TAZ", "Z7", false},
        {"address type", "", "", true},
        {"address type", "Description", " Home ", true},
        {"address type", "Description", "HOME", false},
        {"phone type", "Description", "Fax", false},
    };
    // An empty field name would leave a gap in the row's label, so the unchanged case is spelled
    // out as "same values".
    for (const auto& c : cases)
        QTest::addRow("%s: %s %s", c.kind, *c.field ? c.field : "same values", c.value)
            << QString::fromLatin1(c.kind) << QString::fromLatin1(c.field)
            << QString::fromLatin1(c.value) << c.sameRow;
}

void LookupsTest::valuesMatchAndSharedRowsStay()
{
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, sameRow);

    Subject first = subject(kind);
    QVERIFY(first.execute());
    // A positive ID is the sign of a linked row, as 0 stands for none. The table is empty at the
    // start, so the single row counted below is the one this run inserted.
    QVERIFY(first.lookup->ID > 0);
    const QStringList before = tableRows(first.table, first.key);
    QCOMPARE(before.size(), 1);

    Subject second = subject(kind);
    second.set(field, value);
    QVERIFY2(second.execute(), qPrintable(second.lookup->LastError));
    // ID and row count are checked together: a new ID without a second row, or a second row behind
    // the old ID, would each pass one check alone. Comparing the first row's full text then shows
    // that the shared row was not edited to fit the changed value.
    QCOMPARE(second.lookup->ID == first.lookup->ID, sameRow);
    const QStringList after = tableRows(first.table, first.key);
    QCOMPARE(after.size(), sameRow ? 1 : 2);
    QCOMPARE(after.first(), before.first());

    // The same values once more find the row the last run made.
    Subject third = subject(kind);
    // This run tells a working search from a mere insert. If a value were stored in one form and
    // searched in another, such as "  Smith " with and without its blanks, the second run could
    // look right while each further run added a row.
    third.set(field, value);
    QVERIFY(third.execute());
    QCOMPARE(third.lookup->ID, second.lookup->ID);
    QCOMPARE(tableRows(first.table, first.key), after);
}

void LookupsTest::emptyValuesFindOneRow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("address") << "address";
    QTest::newRow("phone") << "phone";
    QTest::newRow("address type") << "address type";
    QTest::newRow("phone type") << "phone type";
}

// Stored empties are a special case for a search: in SQL a comparison with NULL by "=" is never
// true, so a lookup that saved NULL and searched that way would add a new row each time. The
// second run here has to return the first one's ID.
void LookupsTest::emptyValuesFindOneRow()
{
    QFETCH(QString, kind);
    // One list of fields serves the four kinds; a name that a kind lacks throws in set() and is
    // skipped. Fields outside the list keep their base values, so the address still has street
    // number 120, type 1 and name 1.
    auto blank = [&kind] {
        Subject s = subject(kind);
        for (const QString& f :
             QStringList{"ZipCode", "StreetName", "StreetSuffix", "PreDirectional", "UnitNumber",
                         "AreaCode", "PhoneNumber", "Description"})
            try {
                s.set(f, QString());
            } catch (const std::logic_error&) {
                // not a field of this lookup
            }
        return s;
    };
    Subject first = blank();
    QVERIFY2(first.execute(), qPrintable(first.lookup->LastError));
    Subject second = blank();
    QVERIFY(second.execute());
    QCOMPARE(second.lookup->ID, first.lookup->ID);
    QCOMPARE(tableRows(first.table, first.key).size(), 1);
}

// The field is the lookup's member and columnName the database column it ends up in; the two are
// spelled differently and both are needed, one to set the value and one to read it back.
void LookupsTest::quotesAreStoredAsTyped_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("columnName");
    QTest::addColumn<QString>("value");

    addRow("last name", {"name", "LastName", "LAST_NAME", "O'Brien"});
    // Single quotes, double quotes, a semicolon and a comment mark in one value: put into a
    // statement as text, they would end the literal early or cut off the rest.
    addRow("business name", {"name", "DBA", "DBA", "Joe's \"Best\" Bar; --"});
    addRow("street name", {"address", "StreetName", "STREET_NAME", "KING'S"});
    addRow("location street", {"location", "StreetName", "STREET_NAME", "O'HARA"});
    addRow("phone type", {"phone type", "Description", "DESCRIPTION", "Owner's \"cell\""});
}

void LookupsTest::quotesAreStoredAsTyped()
{
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(QString, columnName);
    QFETCH(QString, value);

    Subject first = subject(kind);
    first.set(field, value);
    QVERIFY2(first.execute(), qPrintable(first.lookup->LastError));
    // Reading the column directly shows what was stored, since a lookup that changed quotes the
    // same way on insert and on search would still find its own row. The second run then covers
    // the search.
    QCOMPARE(column(first.table, first.key, first.lookup->ID, columnName).toString(), value);
    Subject second = subject(kind);
    second.set(field, value);
    QVERIFY(second.execute());
    QCOMPARE(second.lookup->ID, first.lookup->ID);
}

// The overlong texts are one character over the limit of the value they test, such as 51 for 50 or
// 10 digits for 9, so a limit that is off by one is noticed. The two line cases are the exception:
// their street name fits and the assembled line does not.
void LookupsTest::failedLookupLeavesNoKey_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");

    const QString street30(30, QLatin1Char('S'));
    addRow("last name too long", {"name", "LastName", QString(51, QLatin1Char('L')),
                                  "The value for Last Name is longer than 50 characters."});
    addRow("social security number too long", {"name", "SocialSecurityNumber", "1234567890",
                                               "Social Security Number is longer than 9"});
    // The blank counts as empty and the base has no DBA. The reason given here is also the text by
    // which the test recognises the one case that answers False instead of raising, so the two
    // must be changed together.
    addRow("neither last name nor DBA", {"name", "LastName", " ", "last name"});
    addRow("address street too long", {"address", "StreetName", QString(31, QLatin1Char('S')),
                                       "Street Name is longer than 30"});
    addRow("address line too long",
           {"address", "StreetName", street30, "Address One is longer than 40"});
    addRow("area code too long", {"phone", "AreaCode", "8645", "Area Code is longer than 3"});
    addRow("legal description too long",
           {"location", "StreetName", street30, "Legal Description is longer than 50"});
    addRow("TAZ too long",
           {"location", "TAZ", QString(51, QLatin1Char('T')), "TAZ is longer than 50"});
    addRow("type too long", {"address type", "Description", QString(41, QLatin1Char('D')),
                             "Description is longer than 40"});
    addRow("unknown database", {"phone", "DataBaseName", "NOWHERE", "NOWHERE"});
    addRow("unknown database, location", {"location", "DataBaseName", "NOWHERE", "NOWHERE"});
}

void LookupsTest::failedLookupLeavesNoKey()
{
    QFETCH(QString, kind);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, reason);

    Subject s = subject(kind);
    // A good run comes first so that the lookup holds a positive ID. Without it, the ID of 0
    // expected after the failure could simply be the initial value.
    QVERIFY(s.execute());
    QVERIFY(s.lookup->ID > 0);
    const QStringList before = tableRows(s.table, s.key);

    s.set(field, value);
    // What the database refuses raises with its reason, so that no caller goes on as if the
    // row were found; only a lookup's own rule answers False.
    const bool ownRule = reason == QLatin1String("last name");
    // Stays empty unless the database refuses the values. In that case Execute throws before
    // QCOMPARE has a result to compare, and control goes on in the handler; a plain False passes
    // the comparison and skips it.
    QString raised;
    try {
        QCOMPARE(s.execute(), false);
    } catch (const DatabaseError& e) {
        raised = e.message();
    }
    QCOMPARE(raised.isEmpty(), ownRule);
    if (!ownRule)
        QVERIFY2(raised.contains(reason, Qt::CaseInsensitive), qPrintable(raised));
    // Both ways of failing must leave the lookup in the same state, ID 0 and a reason in
    // LastError, so a caller that catches the exception finds no stale key.
    QCOMPARE(s.lookup->ID, 0);
    QVERIFY2(s.lookup->LastError.contains(reason, Qt::CaseInsensitive),
             qPrintable(s.lookup->LastError));
    // Read through the good database even in the unknown-database cases, so it also shows that
    // nothing was written there by mistake.
    QCOMPARE(tableRows(s.table, s.key), before);

    // The next good run clears the reason.
    s.set(field, field == QLatin1String("DataBaseName") ? fireDb : QStringLiteral("Ok"));
    // "Ok" has two characters and so fits even the three of the area code, which lets one value
    // repair every text case; a database case gets its name back instead. The same object is used
    // again, because it is the one carrying the old reason.
    QVERIFY(s.execute());
    QVERIFY(s.lookup->ID > 0);
    QVERIFY(s.lookup->LastError.isEmpty());
}

void LookupsTest::missingDatabaseNameRaises_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind :
         {"name", "address", "phone", "location", "address type", "phone type", "zip"})
        QTest::newRow(kind) << kind;
}

void LookupsTest::missingDatabaseNameRaises()
{
    QFETCH(QString, kind);
    std::function<bool()> execute;
    // Declared outside the branch because the closure refers to it and is called only after the
    // branch has ended.
    TZipCode zip;
    if (kind == QLatin1String("zip")) {
        // A code is given so that the blank-code warning plays no part. The database name is left
        // as constructed, while the other kinds have to clear the one makeSubject() set.
        zip.Zip = QStringLiteral("29650");
        execute = [&zip] { return zip.Execute(); };
    } else {
        Subject s = subject(kind);
        s.set(QStringLiteral("DataBaseName"), QString());
        // The Subject ends with this branch, but the copied closure shares ownership of the lookup
        // and keeps it alive for the call below.
        execute = s.execute;
    }
    try {
        execute();
        QFAIL("no exception");
    } catch (const std::exception& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Missing DatabaseName"));
    }
}

// The flag depends on DBA alone: a last name beside it does not turn the row back into a person.
// The middle case also shows that a DBA is enough without a last name.
void LookupsTest::businessFlagFollowsDBA_data()
{
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("dba");
    QTest::addColumn<int>("flag");
    QTest::newRow("person") << "Smith"
                            << "" << 0;
    QTest::newRow("business without last name") << ""
                                                << "Smith Hauling" << 1;
    QTest::newRow("person trading as") << "Smith"
                                       << "Smith Hauling" << 1;
}

void LookupsTest::businessFlagFollowsDBA()
{
    QFETCH(QString, lastName);
    QFETCH(QString, dba);
    QFETCH(int, flag);

    // Built directly and not through nameSubject(), so the row holds nothing but the two names
    // that the flag could depend on.
    TPersonName name;
    name.DataBaseName = fireDb;
    name.LastName = lastName;
    name.DBA = dba;
    QVERIFY2(name.Execute(), qPrintable(name.LastError));
    QCOMPARE(column(QStringLiteral("NAME"), QStringLiteral("NAME_ID"), name.ID,
                    QStringLiteral("BUSINESS_FLAG"))
                 .toInt(),
             flag);
}

// Having no location is a valid answer and not a failure. A bare LOCATION NOT DEFINED still gets
// its line, with the trailing blank, but its key text is empty and so it is treated like blanks.
void LookupsTest::locationWithoutKeyTextIsZero_data()
{
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("legal");
    QTest::newRow("nothing described") << ""
                                       << "";
    QTest::newRow("blanks") << "   "
                            << "";
    QTest::newRow("LOCATION NOT DEFINED") << "LOCATION NOT DEFINED"
                                          << "LOCATION NOT DEFINED ";
}

void LookupsTest::locationWithoutKeyTextIsZero()
{
    QFETCH(QString, street);
    QFETCH(QString, legal);

    TLocation location;
    location.DataBaseName = fireDb;
    // An ID and a description left from earlier use have to be overwritten, since a caller would
    // otherwise link to row 9. The ZIP code is set to show that it does not make a location by
    // itself.
    location.ID = 9;
    location.ZipCode = QStringLiteral("29650");
    location.LegalDescription = QStringLiteral("OLD TEXT");
    location.StreetName = street;
    // True together with ID 0 is what separates this case from a failed lookup, which gives ID 0
    // with False or an exception.
    QVERIFY(location.Execute());
    QCOMPARE(location.ID, 0);
    QCOMPARE(location.LegalDescription, legal);
    QVERIFY(tableRows(QStringLiteral("LOCATION"), QStringLiteral("LOCATION_ID")).isEmpty());
}

void LookupsTest::locationStoresItsValues()
{
    TLocation location;
    location.DataBaseName = fireDb;
    // Blanks stand for no ZIP code and are expected as NULL in the column, not as an empty or
    // blank text. The old legal description is there to be replaced by the text built from the
    // street parts.
    location.ZipCode = QStringLiteral("   ");
    location.ParcelNumber = QStringLiteral(" 1234 ");
    location.StreetName = QStringLiteral("MAIN");
    location.StreetSuffix = QStringLiteral("ST");
    location.StreetNumber = 120;
    location.APN = QStringLiteral("APN-1");
    location.LegalDescription = QStringLiteral("OLD TEXT");
    QVERIFY2(location.Execute(), qPrintable(location.LastError));
    QCOMPARE(location.LegalDescription, QStringLiteral("MAIN ST 120 "));

    // Takes the location by reference and uses its ID, so it gives a result only after Execute has
    // set one.
    auto stored = [&](const char* name) {
        return column(QStringLiteral("LOCATION"), QStringLiteral("LOCATION_ID"), location.ID,
                      QString::fromLatin1(name));
    };
    // The member keeps the line's trailing blank, "MAIN ST 120 ", while the column holds it
    // without. Code that compares the two has to allow for that.
    QCOMPARE(stored("LEGAL_DESCRIPTION").toString(), QStringLiteral("MAIN ST 120"));
    QVERIFY(stored("ZIP_CODE").isNull());
    QCOMPARE(stored("PARCEL_NUMBER").toString(), QStringLiteral("1234"));
    QCOMPARE(stored("APN").toString(), QStringLiteral("APN-1"));
    QCOMPARE(stored("PRIMARY_STREET_NUMBER").toInt(), 120);
}

void LookupsTest::addressLineIsBuiltAndStored()
{
    TPersonAddress address;
    address.DataBaseName = fireDb;
    address.NameID = 3;
    // AddressOne is a result and not an input: Execute replaces whatever it holds with the line
    // built from the parts. There is no pre-directional, hence the two blanks before Apt.
    address.AddressOne = QStringLiteral("whatever was here");
    address.StreetName = QStringLiteral("MAIN");
    address.StreetSuffix = QStringLiteral("ST");
    address.StreetNumber = 120;
    address.UnitNumber = QStringLiteral("4");
    QVERIFY2(address.Execute(), qPrintable(address.LastError));
    QCOMPARE(address.AddressOne, QStringLiteral("MAIN ST 120  Apt 4"));
    QCOMPARE(column(QStringLiteral("ADDRESS"), QStringLiteral("ADDRESS_ID"), address.ID,
                    QStringLiteral("ADDRESS_ONE"))
                 .toString(),
             QStringLiteral("MAIN ST 120  Apt 4"));
    QCOMPARE(column(QStringLiteral("ADDRESS"), QStringLiteral("ADDRESS_ID"), address.ID,
                    QStringLiteral("INCIDENTNO"))
                 .toInt(),
             0);
}

void LookupsTest::zipCodeMissing_data()
{
    // Nothing is looked up; the answer still says whether a city is at hand afterwards.
    QTest::addColumn<QString>("city");
    QTest::addColumn<bool>("answer");
    QTest::newRow("city kept") << "Kept" << true;
    QTest::newRow("no city") << "" << false;
}

void LookupsTest::zipCodeMissing()
{
    QFETCH(QString, city);
    QFETCH(bool, answer);
    ScriptedAnswerer answers;
    // Declared after the answerer it refers to, so it is destroyed first and never points to an
    // object that is gone.
    ScopedAnswerer scope(answers);
    const qsizetype rowsBefore = zipRows();
    TZipCode zip;
    zip.DataBaseName = fireDb;
    zip.Zip = QStringLiteral("  ");
    zip.City = city;
    zip.State = QStringLiteral("KS");
    // With nothing to look up, the fields must come back untouched, including the two blanks in
    // Zip, which are not trimmed on this path. The row count shows that no blank code was added.
    QCOMPARE(zip.Execute(), answer);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().first().kind, MessageKind::Warning);
    QCOMPARE(answers.shown().first().text, QStringLiteral("Missing Zip Code"));
    QCOMPARE(zip.Zip, QStringLiteral("  "));
    QCOMPARE(zip.City, city);
    QCOMPARE(zip.State, QStringLiteral("KS"));
    QCOMPARE(zipRows(), rowsBefore);
}

// The blanks around the code must not hide the stored row, and Zip comes back as "29650", so a
// caller can go on with the field as it now is.
void LookupsTest::zipCodeKnownIsFoundAsStored()
{
    tdb->exec(QStringLiteral(
        "INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('29650', 'Greer', 'SC')"));
    TZipCode zip;
    zip.DataBaseName = fireDb;
    zip.Zip = QStringLiteral(" 29650 ");
    QVERIFY(zip.Execute());
    QCOMPARE(zip.Zip, QStringLiteral("29650"));
    QCOMPARE(zip.City, QStringLiteral("Greer"));
    QCOMPARE(zip.State, QStringLiteral("SC"));
}

void LookupsTest::zipCodeUnknownShortIsNotAdded()
{
    bool prompted = false;
    // This handler should never run. It closes the dialog if one does appear, because Execute
    // would otherwise wait in it and the test would hang instead of failing.
    ModalDriver::onNextModal(
        [&prompted](QWidget* w) {
            prompted = true;
            w->close();
        },
        500);
    TZipCode zip;
    zip.DataBaseName = fireDb;
    // Four characters are too short to be worth a question, while the unknown five-digit codes in
    // the tests below do lead to one. The old city has to be cleared, or it would seem to belong
    // to this code.
    zip.Zip = QStringLiteral("2965");
    zip.City = QStringLiteral("Old");
    QVERIFY(!zip.Execute());
    // The handler refers to a local variable, so the test must not end while it may still be
    // called.
    QTRY_VERIFY(!ModalDriver::pending());
    QVERIFY(!prompted);
    QVERIFY(zip.City.isEmpty());
    QCOMPARE(zipRows(), 0);
}

// The state is asked before the city, and each answer is checked before the next question, so the
// four scripted answers fall into two pairs: an empty one and a good one for the state, then the
// same for the city.
void LookupsTest::zipCodeUnknownIsAddedAfterAsking()
{
    QList<Asked> asked;
    // An empty answer asks again; blanks around an answer do not count (the state's box
    // holds two characters, the city's more).
    test::answerBoxes(
        asked,
        {QStringLiteral(""), QStringLiteral("SC"), QStringLiteral(""), QStringLiteral(" Greer ")},
        test::EmptyAnswer::ClearsBox);
    TZipCode zip;
    zip.DataBaseName = fireDb;
    zip.Zip = QStringLiteral("29651");
    QVERIFY2(zip.Execute(), qPrintable(zip.LastError));
    QCOMPARE(zip.State, QStringLiteral("SC"));
    QCOMPARE(zip.City, QStringLiteral("Greer"));
    QCOMPARE(asked.size(), 4);
    // The repeated question has to offer the same default again and not the empty answer that was
    // just turned down.
    for (int i : {0, 1}) {
        QCOMPARE(asked[i].caption, QStringLiteral("State Code"));
        QCOMPARE(asked[i].prompt,
                 QStringLiteral("Enter the two digit state code related to this Zip Code"));
        QCOMPARE(asked[i].offered, QStringLiteral("NC"));
    }
    for (int i : {2, 3}) {
        QCOMPARE(asked[i].caption, QStringLiteral("City"));
        QCOMPARE(asked[i].prompt, QStringLiteral("Enter City related to this Zip Code"));
        QCOMPARE(asked[i].offered, QStringLiteral("Quellin"));
    }
    // Comparing the whole table proves that there is one row and that the city went in as Greer
    // without the blanks of the answer. The column that was not asked for stays NULL.
    QCOMPARE(tableRows(QStringLiteral("ZIP_CODE"), QStringLiteral("ZIP_CODE")),
             QStringList{QStringLiteral("29651|<null>|Greer|SC")});

    // Found from now on, without a question.
    TZipCode again;
    again.DataBaseName = fireDb;
    again.Zip = QStringLiteral("29651");
    QVERIFY(again.Execute());
    QCOMPARE(again.City, QStringLiteral("Greer"));
    // The count is still that of the first run, so the second lookup was served from the new row.
    QCOMPARE(asked.size(), 4);
}

void LookupsTest::zipCodeCancelAddsNothing_data()
{
    QTest::addColumn<QStringList>("answers");
    // A null QString stands for Cancel here, unlike the empty but non-null text in the test above,
    // which is an answer and leads to another question.
    QTest::newRow("cancel at the state") << QStringList{QString()};
    QTest::newRow("cancel at the city") << QStringList{QStringLiteral("SC"), QString()};
}

void LookupsTest::zipCodeCancelAddsNothing()
{
    QFETCH(QStringList, answers);
    QList<Asked> asked;
    test::answerBoxes(asked, answers);
    TZipCode zip;
    zip.DataBaseName = fireDb;
    zip.Zip = QStringLiteral("29652");
    QVERIFY(!zip.Execute());
    // One question per scripted answer: a cancel at the state must not be followed by the question
    // for the city.
    QCOMPARE(asked.size(), answers.size());
    // After a cancel at the city the state had already been answered with SC, and it must be
    // dropped too, so that no half-filled result is left behind.
    QVERIFY(zip.State.isEmpty());
    QVERIFY(zip.City.isEmpty());
    QCOMPARE(zipRows(), 0);
}

// The state and city prompts took any length, and the state's column refused the answer
// afterwards with the name of a procedure parameter.
void LookupsTest::zipCodePromptsTakeTheirColumns()
{
    QList<int> longest;
    // Records the limit of the box's line edit, or -1 if it has none, and then cancels, so each
    // measurement leaves the database as it was.
    const auto takeLimit = [&longest](QWidget* box) {
        auto* edit = box->findChild<QLineEdit*>();
        longest << (edit ? edit->maxLength() : -1);
        static_cast<QDialog*>(box)->reject();
    };
    // Has to be set up before Execute, which does not return while its dialog is open.
    test::ModalDriver::onNextModal(takeLimit);
    TZipCode zip;
    zip.DataBaseName = fireDb;
    zip.Zip = QStringLiteral("29653");
    QVERIFY(!zip.Execute());
    QCOMPARE(longest, QList<int>{2});
    QVERIFY(zip.State.isEmpty());
    QCOMPARE(zipRows(), 0);

    // The city's prompt, after a state answered.
    test::ModalDriver::onNextModal([&](QWidget* box) {
        static_cast<QInputDialog*>(box)->setTextValue(QStringLiteral("SC"));
        static_cast<QDialog*>(box)->accept();
        test::ModalDriver::onNextModal(takeLimit);
    });
    QVERIFY(!zip.Execute());
    // The 2 is from the first run and the 40 from this one, whose state box was answered without
    // being measured. The inner parentheses keep the macro from splitting the list at its comma.
    QCOMPARE(longest, (QList<int>{2, 40}));
    QCOMPARE(zipRows(), 0);
}

// The class is declared in a source file, so the moc output for its Q_OBJECT is included here,
// where the full class is known; without it the test's meta-object code would be missing at link
// time.
FIRE_TEST_MAIN(LookupsTest)
#include "tst_lookups.moc"
