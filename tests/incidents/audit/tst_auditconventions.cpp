// How the audit reads codes, types and years, without a database: a type that is not
// wholly a number is 0 in every type set, while a code keeps its leading digits.
#include "incidents/audit/AuditConventions.h"
#include "incidents/audit/TAuditor.h"
#include "tests/support/TestRegistry.h"

#include <functional>
#include <QDate>
#include <QTest>

using namespace fire;

// Checks the audit's reading rules through Qt's data-driven tests: a slot ending in _data fills a
// table, and the slot of the same name then runs once per row, fetching the columns by name. The
// column names and types must therefore agree between the two. Expected values are mostly written
// into the rows, but storedValuesReadAsTheirText compares two readings of the same value instead.
// The slots share no state, so their order does not matter.
class AuditConventionsTest : public QObject {
    Q_OBJECT

private slots:
    void readings_data();
    void readings();
    void typeSetEdges_data();
    void typeSetEdges();
    void yearGate_data();
    void yearGate();
    void wholeValues_data();
    void wholeValues();
    void emptyAndDayCounts();
    void storedValuesReadAsTheirText_data();
    void storedValuesReadAsTheirText();
};

// Sets the readings of one text side by side, because they differ on purpose: the code reading
// takes leading digits, the type reading needs the whole text to be a number.
void AuditConventionsTest::readings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("asCode");
    QTest::addColumn<int>("asType");
    QTest::addColumn<bool>("unknown");

    // As a code the leading digits 12 count; as a type the letter spoils the whole text and gives
    // 0.
    QTest::newRow("12A") << "12A" << 12 << 0 << false;
    QTest::newRow("blank 7") << " 7" << 7 << 7 << false;
    QTest::newRow("UU") << "UU" << 0 << 0 << true;
    // Blanks around the text do not hide the unknown mark.
    QTest::newRow("UU with blanks") << " UU " << 0 << 0 << true;
    QTest::newRow("611") << "611" << 611 << 611 << false;
    // Read in base ten: a reading that took the leading zero for octal would give 26.
    QTest::newRow("leading zeros") << "032" << 32 << 32 << false;
    QTest::newRow("empty") << "" << 0 << 0 << false;
    // Reads as 0 just like "UU" and the empty text, yet is not unknown, so a reading of 0 alone
    // cannot tell these apart.
    QTest::newRow("NNN") << "NNN" << 0 << 0 << false;
    QTest::newRow("2.5") << "2.5" << 2 << 0 << false;
    QTest::newRow("digits after a letter") << "A12" << 0 << 0 << false;
}

void AuditConventionsTest::readings()
{
    QFETCH(QString, text);
    QFETCH(int, asCode);
    QFETCH(int, asType);
    QFETCH(bool, unknown);
    QCOMPARE(AuditConventions::readsAs(text), asCode);
    QCOMPARE(AuditConventions::typeCode(text), asType);
    QCOMPARE(AuditConventions::isUnknown(text), unknown);
}

using TypeSet = std::function<bool(int)>;
// Makes the function type known to Qt's meta-type system, through which addColumn and QFETCH store
// and return row data.
Q_DECLARE_METATYPE(TypeSet)

void AuditConventionsTest::typeSetEdges_data()
{
    QTest::addColumn<TypeSet>("set");
    QTest::addColumn<int>("outside");
    QTest::addColumn<int>("inside");

    // Each lambda is held as a TypeSet, because the value streamed into a row must have exactly
    // the type of its column; a bare lambda has a type of its own.
    const TypeSet fire = [](int c) { return TAuditor::IsFireType(c); };
    const TypeSet arson = [](int c) { return TAuditor::IsArsonAllowedType(c); };
    const TypeSet structure = [](int c) { return TAuditor::IsStructureType(c); };
    const TypeSet confined = [](int c) { return TAuditor::IsConfinedType(c); };
    const TypeSet optional = [](int c) { return TAuditor::IsOptionalFireType(c); };
    const TypeSet mobile = [](int c) { return TAuditor::IsMobilePropertyType(c); };
    const TypeSet wildland = [](int c) { return TAuditor::IsWildlandType(c); };
    const TypeSet flag = [](int c) { return TAuditor::IsWildlandFlagType(c); };
    const TypeSet ems = [](int c) { return TAuditor::IsEMSAllowedType(c); };
    const TypeSet hazmat = [](int c) { return TAuditor::IsHazMatAllowedType(c); };
    const TypeSet cancelled = [](int c) { return TAuditor::IsCancelledType(c); };

    // The row name gives the outside number first, then the inside one, in column order. Most rows
    // pair direct neighbours, so a limit moved by one step fails: 99 out and 100 in fixes the
    // lower end of the fire types.
    QTest::newRow("fire 99/100") << fire << 99 << 100;
    QTest::newRow("fire 200/199") << fire << 200 << 199;
    QTest::newRow("arson 174/173") << arson << 174 << 173;
    QTest::newRow("structure 110/111") << structure << 110 << 111;
    QTest::newRow("structure 113/112") << structure << 113 << 112;
    QTest::newRow("structure 119/120") << structure << 119 << 120;
    QTest::newRow("structure 124/123") << structure << 124 << 123;
    QTest::newRow("confined 112/113") << confined << 112 << 113;
    QTest::newRow("confined 119/118") << confined << 119 << 118;
    // Types 113 to 118 border both the confined and the optional set at the same upper edge; the
    // optional set has a second range, whose edges 150 and 155 are checked by the next two rows.
    QTest::newRow("optional 119/118") << optional << 119 << 118;
    QTest::newRow("optional 156/155") << optional << 156 << 155;
    QTest::newRow("optional 149/150") << optional << 149 << 150;
    QTest::newRow("mobile 129/130") << mobile << 129 << 130;
    QTest::newRow("mobile 139/138") << mobile << 139 << 138;
    QTest::newRow("wildland 144/143") << wildland << 144 << 143;
    QTest::newRow("wildland 139/140") << wildland << 139 << 140;
    QTest::newRow("wildland 161/160") << wildland << 161 << 160;
    QTest::newRow("wildland 174/173") << wildland << 174 << 173;
    // Not a pair of neighbours: 561 is kept out of the wildland types although the wildland flag
    // types below include it, so the two sets cannot be merged.
    QTest::newRow("wildland 561 out") << wildland << 561 << 170;
    QTest::newRow("wildland flag 144/143") << flag << 144 << 143;
    QTest::newRow("wildland flag 560/561") << flag << 560 << 561;
    QTest::newRow("wildland flag 630/631") << flag << 630 << 631;
    QTest::newRow("wildland flag 633/632") << flag << 633 << 632;
    QTest::newRow("EMS 244/243") << ems << 244 << 243;
    QTest::newRow("EMS 310/311") << ems << 310 << 311;
    QTest::newRow("EMS 324/323") << ems << 324 << 323;
    QTest::newRow("EMS 350/351") << ems << 350 << 351;
    QTest::newRow("EMS 382/381") << ems << 382 << 381;
    QTest::newRow("EMS 432/431") << ems << 432 << 431;
    QTest::newRow("EMS 901/900") << ems << 901 << 900;
    QTest::newRow("HazMat 245/244") << hazmat << 245 << 244;
    QTest::newRow("HazMat 320/321") << hazmat << 320 << 321;
    QTest::newRow("HazMat 372/371") << hazmat << 372 << 371;
    QTest::newRow("HazMat 450/451") << hazmat << 450 << 451;
    QTest::newRow("cancelled 612/611") << cancelled << 612 << 611;
    // 0 is what typeCode gives for a text such as "12A"; this row shows that it falls outside the
    // fire types.
    QTest::newRow("type 0 in no set") << fire << 0 << 150;
}

// Both sides are needed: a set that accepted everything would pass the second check alone, and one
// that refused everything would pass the first.
void AuditConventionsTest::typeSetEdges()
{
    QFETCH(TypeSet, set);
    QFETCH(int, outside);
    QFETCH(int, inside);
    QVERIFY(!set(outside));
    QVERIFY(set(inside));
}

void AuditConventionsTest::yearGate_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("open");
    QTest::newRow("no alarm row") << 0 << false;
    // 1899 is the year that yearOf gives for day count 0, which is the day count of a null value.
    QTest::newRow("null alarm") << 1899 << false;
    QTest::newRow("2011") << 2011 << false;
    QTest::newRow("2012") << 2012 << true;
}

void AuditConventionsTest::yearGate()
{
    QFETCH(int, year);
    QFETCH(bool, open);
    QCOMPARE(AuditConventions::yearGateOpen(year), open);
}

// The number column is only a filler where whole is false; the test does not compare it there.
void AuditConventionsTest::wholeValues_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<qint64>("number");

    QTest::newRow("null") << QVariant() << false << qint64(0);
    QTest::newRow("blank text") << QVariant(QStringLiteral(" ")) << false << qint64(0);
    QTest::newRow("text 3") << QVariant(QStringLiteral(" 3 ")) << true << qint64(3);
    QTest::newRow("text 2.5") << QVariant(QStringLiteral("2.5")) << false << qint64(0);
    QTest::newRow("double 3") << QVariant(3.0) << true << qint64(3);
    // Zero is a whole value, not a missing one, so the result must hold 0 and not be empty.
    QTest::newRow("double 0") << QVariant(0.0) << true << qint64(0);
    QTest::newRow("double 2.5") << QVariant(2.5) << false << qint64(0);
    // Shown as "1e+05" and "1e+09" by their text.
    QTest::newRow("double 100000") << QVariant(100000.0) << true << qint64(100000);
    QTest::newRow("double 1e9") << QVariant(1e9) << true << qint64(1000000000);
    // Lies just below 1e9 and must be refused, not rounded up to it.
    QTest::newRow("double 999999999.9") << QVariant(999999999.9) << false << qint64(0);
    QTest::newRow("float 7") << QVariant(7.0f) << true << qint64(7);
    QTest::newRow("integer 12") << QVariant(12) << true << qint64(12);
}

void AuditConventionsTest::wholeValues()
{
    QFETCH(QVariant, value);
    QFETCH(bool, whole);
    QFETCH(qint64, number);
    const auto read = AuditConventions::wholeValue(value);
    QCOMPARE(read.has_value(), whole);
    // An empty optional must not be dereferenced. The QCOMPARE above leaves the test on a
    // mismatch, so whole is also a sure sign that read holds a number.
    if (whole)
        QCOMPARE(*read, number);
}

void AuditConventionsTest::emptyAndDayCounts()
{
    QVERIFY(AuditConventions::isEmpty(QVariant()));
    QVERIFY(AuditConventions::isEmpty(QStringLiteral("  ")));
    // Given means that a value is present, even if it is zero; treating 0 as empty would lose
    // entered zeros.
    QVERIFY(AuditConventions::isGiven(0));
    QVERIFY(AuditConventions::isGiven(QStringLiteral("N")));

    QCOMPARE(AuditConventions::dayCount(QVariant()), 0.0);
    const double alarm = AuditConventions::dayCount(QDateTime(QDate(2011, 12, 31), QTime(18, 0)));
    // Days are counted from 30 December 1899, with the time as a fraction: 31 December 2011 is day
    // 40908, and 18:00 adds 18/24 = 0.75.
    QCOMPARE(alarm, 40908.75);
    QCOMPARE(AuditConventions::yearOf(alarm), 2011);
    QCOMPARE(AuditConventions::yearOf(0), 1899);
    // The next midnight is day 40909, so day counts can be compared directly to put times in
    // order, even across a year's end.
    QVERIFY(AuditConventions::dayCount(QDateTime(QDate(2012, 1, 1), QTime(0, 0))) > alarm);
}

// Has no column for expected results: the test derives them from the value's own text, so a new
// row needs only the value.
void AuditConventionsTest::storedValuesReadAsTheirText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("null") << QVariant();
    QTest::newRow("null text") << QVariant(QString());
    QTest::newRow("blank text") << QVariant(QStringLiteral("  "));
    QTest::newRow("text with blanks") << QVariant(QStringLiteral(" 7 "));
    QTest::newRow("text 12A") << QVariant(QStringLiteral("12A"));
    QTest::newRow("text UU") << QVariant(QStringLiteral("UU"));
    QTest::newRow("text -3") << QVariant(QStringLiteral("-3"));
    QTest::newRow("integer 0") << QVariant(0);
    QTest::newRow("integer 93") << QVariant(93);
    QTest::newRow("integer -5") << QVariant(-5);
    // fromValue keeps the variant a short; the plain constructor would store an int and test the
    // same type as the rows above.
    QTest::newRow("small integer 7") << QVariant::fromValue(short(7));
    QTest::newRow("big integer 5") << QVariant(qlonglong(5));
    // Past 2147483647, the largest 32-bit int, so a shortcut that narrowed the number before
    // reading it could differ from the reading of its text.
    QTest::newRow("big integer past 32 bits") << QVariant(qlonglong(3000000000LL));
    QTest::newRow("big integer below 32 bits") << QVariant(qlonglong(-3000000000LL));
    QTest::newRow("double 2.5") << QVariant(2.5);
    QTest::newRow("double 100000") << QVariant(100000.0);
    // Neither text nor number, but its text "2012-01-01" begins with digits, which the code
    // reading picks up.
    QTest::newRow("date") << QVariant(QDate(2012, 1, 1));
}

// A stored value reads as its text would, whatever its type: the readings of values skip
// the text only where the answer cannot differ.
void AuditConventionsTest::storedValuesReadAsTheirText()
{
    QFETCH(QVariant, value);
    const QString text = value.toString();
    QCOMPARE(AuditConventions::readsAs(value), AuditConventions::readsAs(text));
    QCOMPARE(AuditConventions::wholeNumber(value), AuditConventions::wholeNumber(text));
    QCOMPARE(AuditConventions::text(value), text.trimmed());
    QCOMPARE(AuditConventions::isEmpty(value), text.trimmed().isEmpty());
    // The value's own trimmed text is in the list so that every row has at least one code that
    // must match; the empty code must match null and blank values and no others.
    for (const QString& code : {QStringLiteral("7"), QStringLiteral("93"), QStringLiteral("UU"),
                                QStringLiteral(""), text.trimmed()})
        QCOMPARE(AuditConventions::textIs(value, code), text.trimmed() == code);
}

FIRE_TEST_MAIN(AuditConventionsTest)
#include "tst_auditconventions.moc"
