// The preference list: its comma text, every slot written and read back per database login,
// and the rule that a missing row, slot or any failure reads as unset.
#include "core/app/TUserPref.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/text/CommaText.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

namespace {

// Inserts the row directly, past TUserPref::Write, so the reading tests can hold text the writer
// would not produce, such as six entries, an empty list or NULL. An invalid QVariant as pref gives
// a row whose list is null, which is a different case from having no row.
void storePref(const QString& login, const QVariant& pref)
{
    Query q(QStringLiteral("FIRE"),
            QStringLiteral("INSERT INTO USERPREF (LOGIN, PREF) VALUES (:LOGIN, :PREF)"));
    q.paramByName(QStringLiteral("LOGIN")).setValue(login);
    q.paramByName(QStringLiteral("PREF")).setValue(pref);
    q.execSql();
}

// Returns the list as the raw text in the row, without parsing it, so quoting and trailing commas
// can be compared exactly. The login goes into the SQL unescaped and must not contain a single
// quote.
QString storedPref(test::TestDatabase& tdb, const QString& login)
{
    return tdb.scalar(QStringLiteral("SELECT PREF FROM USERPREF WHERE LOGIN = '%1'").arg(login))
        .toString();
}

// One reading of the five accessors. readAll fills it by position and three of the fields are
// neighbouring bools, so a change of order here still compiles but mixes up the values unless
// readAll changes too.
struct Read {
    bool useRoster;
    bool separateTraining;
    bool useCompany;
    QString defaultFDID;
    QString inspectionCodeSet;
};

// Uses a new TUserPref for each call, so the values belong to whichever login the FIRE connection
// has at that moment.
Read readAll()
{
    TUserPref pref;
    return {pref.UseRoster(), pref.SeparateTraining(), pref.UseCompany(), pref.DefaultFDID(),
            pref.InspectionCodeSet()};
}

} // namespace

class UserPrefTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every data row as well as every test function. Each row therefore
    // starts with no stored preferences, and a row that drops a table or procedure cannot affect
    // the next one.
    void init() { tdb = std::make_unique<test::TestDatabase>(); }
    // Runs after a failed comparison too. Releasing the database here means the old one is gone
    // before init builds the next; assigning in init alone would have both alive for a moment.
    void cleanup() { tdb.reset(); }

    void writeCommaText_data();
    void writeCommaText();
    void readCommaText_data();
    void readCommaText();
    void everySlotWrittenAndReadBackForTwoLogins();
    void loginOfFullLengthHasItsRow();
    void accessorsReadTheStoredList_data();
    void accessorsReadTheStoredList();
    void accessorsFollowTheDatabase();
    void failureReadsAsUnset_data();
    void failureReadsAsUnset();

private:
    std::unique_ptr<test::TestDatabase> tdb;
};

void UserPrefTest::writeCommaText_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("text");

    // The empty third entry leaves two commas in a row and no quotes. It has to survive, because
    // the slots are found by position.
    QTest::newRow("plain list, empty slot between")
        << QStringList{"clWhite", "True", "", "12345", "False", "True", "z", "A1"}
        << "clWhite,True,,12345,False,True,z,A1";
    QTest::newRow("empty last slot") << QStringList{"z", ""} << "z,";
    QTest::newRow("blank inside") << QStringList{"FD 02"} << "\"FD 02\"";
    QTest::newRow("leading blank") << QStringList{" x", "y"} << "\" x\",y";
    // A quote inside an entry is doubled and the whole entry is quoted: say "hi" becomes "say
    // ""hi""".
    QTest::newRow("double quote inside") << QStringList{"say \"hi\""} << "\"say \"\"hi\"\"\"";
    QTest::newRow("comma inside") << QStringList{"a,b", "c"} << "\"a,b\",c";
    QTest::newRow("control character") << QStringList{"a\tb"} << "\"a\tb\"";
    QTest::newRow("other letters stay bare") << QStringList{"Caf\u00e9"} << "Caf\u00e9";
    QTest::newRow("empty list") << QStringList{} << "";
}

void UserPrefTest::writeCommaText()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, text);
    QCOMPARE(toCommaText(entries), text);
    // The same rows run backwards: whatever the writer produces must parse to the identical list,
    // including empty entries at the end.
    QCOMPARE(fromCommaText(text), entries);
}

// Texts that the writer would not produce in this form, so they are checked in the reading
// direction only.
void UserPrefTest::readCommaText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("blanks between entries") << " a , b " << QStringList{"a", "b"};
    QTest::newRow("unquoted blank ends an entry") << "a b,c" << QStringList{"a", "b", "c"};
    QTest::newRow("trailing comma") << "a," << QStringList{"a", ""};
    // Differs from the row above by one blank: "a," gives a second, empty entry, while "a, " gives
    // just one.
    QTest::newRow("blank after trailing comma") << "a, " << QStringList{"a"};
    QTest::newRow("only commas") << ",," << QStringList{"", "", ""};
    QTest::newRow("unterminated quote") << "\"a b" << QStringList{"a b"};
    // A closing quote ends the entry even without a comma, so the b after it starts a new one.
    QTest::newRow("text after closing quote") << "\"a\"b" << QStringList{"a", "b"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("only blanks") << "   " << QStringList{};
}

void UserPrefTest::readCommaText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    QCOMPARE(fromCommaText(text), entries);
}

void UserPrefTest::loginOfFullLengthHasItsRow()
{
    // A database login may be as long as any name the engine allows (31 characters).
    const QString login(31, QLatin1Char('W'));
    // The new login needs rights on both objects that TUserPref depends on: GET_USER for the login
    // name and USERPREF for the list.
    tdb->exec(QStringLiteral("GRANT EXECUTE ON PROCEDURE GET_USER TO %1").arg(login));
    tdb->exec(QStringLiteral("GRANT ALL ON USERPREF TO %1").arg(login));
    Database other(QStringLiteral("FIRE"));
    fb::ConnectionParams params = tdb->db().params();
    params.user = login;
    other.setParams(params);
    other.open();
    QCOMPARE(TUserPref().GetLogin(), login);
    TUserPref::Values values;
    values.defaultFDID = QStringLiteral("12345");
    TUserPref::Write(TUserPref::Compose(values));
    QCOMPARE(TUserPref().DefaultFDID(), QStringLiteral("12345"));
    QCOMPARE(storedPref(*tdb, login), toCommaText(TUserPref::Compose(values)));
}

void UserPrefTest::everySlotWrittenAndReadBackForTwoLogins()
{
    // The two value sets have opposite bools, and within each set separateTraining differs from
    // useCompany. A mix-up of logins or of those two neighbouring slots therefore shows.
    TUserPref::Values first;
    first.requiredFieldColor = QStringLiteral("clYellow");
    first.useRoster = true;
    first.defaultFDID = QStringLiteral("12345");
    first.separateTraining = false;
    first.useCompany = true;
    first.inspectionCodeSet = QStringLiteral("INS1");
    TUserPref::Write(TUserPref::Compose(first));

    TUserPref::Values second;
    second.requiredFieldColor = QStringLiteral("$00FF8000");
    second.useRoster = false;
    second.defaultFDID = QStringLiteral("FD 02");
    second.separateTraining = true;
    second.useCompany = false;
    {
        // Another installation's login on the same database: it has a row of its own.
        Database other(QStringLiteral("FIRE"));
        // Copies the test connection's parameters and changes only the user, so both logins reach
        // the same database.
        fb::ConnectionParams params = tdb->db().params();
        params.user = QStringLiteral("SYSDBA");
        other.setParams(params);
        other.open();
        QCOMPARE(TUserPref().GetLogin(), QStringLiteral("SYSDBA"));
        TUserPref::Write(TUserPref::Compose(second));
        const Read read = readAll();
        QCOMPARE(read.useRoster, false);
        QCOMPARE(read.separateTraining, true);
        QCOMPARE(read.useCompany, false);
        QCOMPARE(read.defaultFDID, QStringLiteral("FD 02"));
        QCOMPARE(read.inspectionCodeSet, QString());
    }

    // With the second connection out of scope, the name FIRE leads to the first login again, whose
    // values must be untouched by the other's write.
    QCOMPARE(TUserPref().GetLogin(), QStringLiteral("ORVANE"));
    const Read read = readAll();
    QCOMPARE(read.useRoster, true);
    QCOMPARE(read.separateTraining, false);
    QCOMPARE(read.useCompany, true);
    QCOMPARE(read.defaultFDID, QStringLiteral("12345"));
    QCOMPARE(read.inspectionCodeSet, QStringLiteral("INS1"));

    QCOMPARE(storedPref(*tdb, QStringLiteral("ORVANE")),
             QStringLiteral("clYellow,True,,12345,False,True,z,INS1"));
    // The code set was left unset, yet its slot is written as an empty one after the last comma,
    // so the list keeps eight entries. The blank in FD 02 brings the quotes.
    QCOMPARE(storedPref(*tdb, QStringLiteral("SYSDBA")),
             QStringLiteral("$00FF8000,False,,\"FD 02\",True,False,z,"));

    // Writing again replaces the row.
    first.useRoster = false;
    TUserPref::Write(TUserPref::Compose(first));
    QCOMPARE(TUserPref().UseRoster(), false);
    // Three writes by two logins leave two rows, so the repeated write did not add one.
    QCOMPARE(tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM USERPREF")).toInt(), 2);
}

void UserPrefTest::accessorsReadTheStoredList_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QVariant>("pref");
    QTest::addColumn<bool>("useRoster");
    QTest::addColumn<bool>("separateTraining");
    QTest::addColumn<bool>("useCompany");
    QTest::addColumn<QString>("defaultFDID");
    QTest::addColumn<QString>("inspectionCodeSet");

    // The login the test database connects with; only rows stored under it may be read.
    const QString own = QStringLiteral("ORVANE");
    // clang-format off
    QTest::newRow("no row")           << QString() << QVariant() << false << false << false << "" << "";
    // Every slot is filled, so a read that ignored the login would show up in all five values.
    QTest::newRow("another login's")  << "STATION2" << QVariant("c,True,,1,True,True,z,A") << false << false << false << "" << "";
    QTest::newRow("null list")        << own << QVariant() << false << false << false << "" << "";
    QTest::newRow("empty list")       << own << QVariant("") << false << false << false << "" << "";
    QTest::newRow("every slot set")   << own << QVariant("clRed,True,,12345,True,True,z,INS1") << true << true << true << "12345" << "INS1";
    // The list stops after the sixth entry, so the code set in the eighth slot is missing and
    // reads as empty, while the earlier slots still count.
    QTest::newRow("six entries")      << own << QVariant("clWhite,True,,12345,True,True") << true << true << true << "12345" << "";
    // Only the exact spelling "True" counts as true. The other slots of the same list are still
    // read: "1" and "A".
    QTest::newRow("true in other case") << own << QVariant("clWhite,true,,1,TRUE,tRUE,z,A") << false << false << false << "1" << "A";
    QTest::newRow("quoted FDID")      << own << QVariant("clWhite,False,,\"FD 02\",False,False,z,") << false << false << false << "FD 02" << "";
    // clang-format on
}

void UserPrefTest::accessorsReadTheStoredList()
{
    QFETCH(QString, login);
    QFETCH(QVariant, pref);
    QFETCH(bool, useRoster);
    QFETCH(bool, separateTraining);
    QFETCH(bool, useCompany);
    QFETCH(QString, defaultFDID);
    QFETCH(QString, inspectionCodeSet);
    // An empty login marks the case without any row.
    if (!login.isEmpty())
        storePref(login, pref);

    const Read read = readAll();
    QCOMPARE(read.useRoster, useRoster);
    QCOMPARE(read.separateTraining, separateTraining);
    QCOMPARE(read.useCompany, useCompany);
    QCOMPARE(read.defaultFDID, defaultFDID);
    QCOMPARE(read.inspectionCodeSet, inspectionCodeSet);
}

void UserPrefTest::accessorsFollowTheDatabase()
{
    // Created before the row exists and kept through the update: each accessor has to query again,
    // as a list remembered from an earlier call would fail here.
    TUserPref pref;
    storePref(QStringLiteral("ORVANE"), QStringLiteral("clWhite,True,,11111,False,False,z,"));
    QVERIFY(pref.UseRoster());
    QCOMPARE(pref.DefaultFDID(), QStringLiteral("11111"));
    tdb->exec(QStringLiteral("UPDATE USERPREF SET PREF = 'clWhite,False,,22222,False,False,z,'"));
    QVERIFY(!pref.UseRoster());
    QCOMPARE(pref.DefaultFDID(), QStringLiteral("22222"));
}

void UserPrefTest::failureReadsAsUnset_data()
{
    // The statement that breaks the database, and whether the login can still be found afterwards.
    // Dropping the table leaves GetLogin working; dropping the procedure empties the login as
    // well.
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<bool>("loginKnown");

    QTest::newRow("table missing") << "DROP TABLE USERPREF" << true;
    QTest::newRow("login procedure missing") << "DROP PROCEDURE GET_USER" << false;
}

void UserPrefTest::failureReadsAsUnset()
{
    QFETCH(QString, breakage);
    QFETCH(bool, loginKnown);
    TUserPref pref;
    storePref(QStringLiteral("ORVANE"), QStringLiteral("clRed,True,,12345,True,True,z,INS1"));
    // Confirms that the full list is readable first, so the unset values below come from the
    // breakage and not from a row that was never found.
    QVERIFY(pref.UseRoster());
    QCOMPARE(pref.List().size(), 8);

    tdb->exec(breakage);
    QCOMPARE(pref.GetLogin(), loginKnown ? QStringLiteral("ORVANE") : QString());
    QVERIFY(!pref.UseRoster());
    QVERIFY(pref.List().isEmpty());
    QVERIFY(!pref.SeparateTraining());
    QVERIFY(!pref.UseCompany());
    QCOMPARE(pref.DefaultFDID(), QString());
    QCOMPARE(pref.InspectionCodeSet(), QString());
    // The writer must not lose a save silently.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, TUserPref::Write(TUserPref::Compose({})));
}

FIRE_TEST_GUILESS_MAIN(UserPrefTest)
#include "tst_userpref.moc"
