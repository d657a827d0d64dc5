// The conditions of a designed report against the same condition written out for isql-fb on
// the same rows: each operator, a value with a quote, an empty value, a value longer than its
// column and one shaped like SQL. The statement is the same whatever the value.
#include "core/hosts/ReportDesignDefinition.h"
#include "core/hosts/ReportDesignQuery.h"
#include "core/hosts/ReportViewCatalogue.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportQuery.h"
#include "platform/report/ReportRunner.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

using namespace fire;
using Op = ReportDesignCondition::Operator;

namespace {

// The rows sit on edges the tests need. Row 3 has an empty name and row 4 a NULL one; amounts
// 12.49 and 12.50 lie side by side; SEEN holds the last minute of one day and the first of
// another. Row 5 is lower case to tell case-sensitive operators from the others. Changing a value
// or adding a row changes the expected ID lists below.
const char* const people[] = {
    "INSERT INTO T_PEOPLE VALUES (1, 'Ann', '2001-03-04', '2013-05-01 10:00', 12.50)",
    "INSERT INTO T_PEOPLE VALUES (2, 'O''Brien', '1999-12-31', '2013-05-01 23:59:59', 7.25)",
    "INSERT INTO T_PEOPLE VALUES (3, '', NULL, '2013-05-02 00:00', 12.49)",
    "INSERT INTO T_PEOPLE VALUES (4, NULL, '2001-03-05', NULL, NULL)",
    "INSERT INTO T_PEOPLE VALUES (5, 'annette', '2001-03-04', '2013-04-30 23:59', 100)",
    "INSERT INTO T_PEOPLE VALUES (6, 'x'' OR ''1''=''1', '2002-01-01', '2013-05-03 00:00', 0)",
};

// Builds a design with a single condition that selects ID and sorts by it, so a result can be
// compared as a plain list of IDs. Operators without a second value get an empty "to". A test that
// needs an asked value changes conditions[0] afterwards.
ReportDesign designOf(const QString& column, Op op, const QString& value, const QString& to)
{
    ReportDesign design;
    design.title = QStringLiteral("People");
    design.view = QStringLiteral("VIEWPEOPLE");
    design.columns.push_back(
        {QStringLiteral("ID"), QStringLiteral("ID"), 40, ReportElement::Format::Plain, -1});
    ReportDesignCondition c;
    c.column = column;
    c.op = op;
    c.value.text = value;
    c.to.text = to;
    design.conditions.push_back(c);
    design.order.push_back({QStringLiteral("ID"), false});
    return design;
}

} // namespace

class ReportDesignQueryTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowsEqualTheDirectQuery_data();
    void rowsEqualTheDirectQuery();
    void askedValuesBecomeParameters();
    void unsuitableConditionsAreRefused_data();
    void unsuitableConditionsAreRefused();

private:
    // The IDs that isql-fb lists for the statement, the test's connection closed meanwhile.
    QStringList directIds(const QString& where);
    // The IDs the designed report yields, or the single entry "asked" if the runner returns no
    // parameter values.
    QStringList designedIds(const ReportDesign& design);
    const ReportView& view();

    std::unique_ptr<test::TestSettings> settings_;
    std::unique_ptr<test::TestDatabase> db_;
    // Optional because it can be read only once init() has created the view. view() returns a
    // reference into it, which ends with cleanup().
    std::optional<ReportViewCatalogue> catalogue_;
};

// Qt Test calls this before each data row as well as each plain test, so a row starts with its own
// database and the six people.
void ReportDesignQueryTest::init()
{
    settings_ = std::make_unique<test::TestSettings>();
    db_ = std::make_unique<test::TestDatabase>();
    db_->exec(QStringLiteral("CREATE TABLE T_PEOPLE (ID INTEGER, NAME VARCHAR(20), BORN DATE, "
                             "SEEN TIMESTAMP, AMOUNT NUMERIC(9,2))"));
    for (const char* row : people)
        db_->exec(QString::fromLatin1(row));
    db_->exec(QStringLiteral("CREATE VIEW VIEWPEOPLE (ID, NAME, BORN, SEEN, AMOUNT) AS "
                             "SELECT ID, NAME, BORN, SEEN, AMOUNT FROM T_PEOPLE"));
    // Read after CREATE VIEW, since view() looks up VIEWPEOPLE in what was read here.
    catalogue_ = ReportViewCatalogue::read(db_->db());
}

// Releases in the reverse order of init(): the catalogue, then the database it was read from, then
// the settings.
void ReportDesignQueryTest::cleanup()
{
    catalogue_.reset();
    db_.reset();
    settings_.reset();
}

// Returns a reference, so there is no way to report a missing view to the caller; qFatal ends the
// process instead.
const ReportView& ReportDesignQueryTest::view()
{
    const ReportView* v = catalogue_->view(QStringLiteral("VIEWPEOPLE"));
    if (!v)
        qFatal("the fixture view is not offered");
    return *v;
}

// The condition is pasted into the script as it stands, so it must be a complete Firebird
// condition with its quotes already doubled. ORDER BY ID matches the order that designOf() asks
// for, which lets the two lists be compared directly.
QStringList ReportDesignQueryTest::directIds(const QString& where)
{
    QTemporaryFile script;
    script.open();
    script.write(QStringLiteral("SET HEADING OFF;\nSELECT ID FROM VIEWPEOPLE WHERE %1 ORDER BY "
                                "ID;\nQUIT;\n")
                     .arg(where)
                     .toUtf8());
    // isql-fb opens the script by name as another process, so the buffered text has to be on disk
    // before it starts. The temporary file lasts until this method returns.
    script.flush();
    db_->db().close();
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-i"),
                script.fileName(), db_->path()});
    isql.waitForFinished(60000);
    const QString out = QString::fromUtf8(isql.readAllStandardOutput());
    const QString err = QString::fromUtf8(isql.readAllStandardError());
    // Opened again here because the callers go on to use the same connection.
    db_->db().open();
    // Error output becomes a warning rather than a failure; it explains a list that then differs
    // from the expected one.
    if (!err.trimmed().isEmpty())
        qWarning("isql-fb: %s", qPrintable(err));
    // isql-fb pads its columns with blanks. Whitespace is stripped from each line and only lines
    // made of digits are kept, so "           2 " becomes "2" and any line with other text is
    // dropped.
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
        .replaceInStrings(QRegularExpression(QStringLiteral("\\s+")), QString())
        .filter(QRegularExpression(QStringLiteral("^\\d+$")));
}

QStringList ReportDesignQueryTest::designedIds(const ReportDesign& design)
{
    // The design is written to JSON text and read back before it runs, so a condition lost or
    // altered on that way shows up as wrong rows.
    const ReportDefinition definition = ReportDefinition::fromJson(
        QJsonDocument(ReportDesignDefinition::make(design, view())).toJson(),
        QStringLiteral("People.rpt"));
    // Fixed values need no question, so values are expected here. The word "asked" can never equal
    // a list of numbers, which makes an unexpected question fail the comparison.
    const std::optional<QVariantMap> values = ReportRunner().parameterValues(definition, {});
    if (!values)
        return {QStringLiteral("asked")};
    const ReportRows rows = ReportQuery::read(db_->db(), definition, *values, {});
    QStringList ids;
    // Column 0 is ID, the one column designOf() puts into the design.
    for (const QVariantList& row : rows.rows)
        ids << row.at(0).toString();
    return ids;
}

void ReportDesignQueryTest::rowsEqualTheDirectQuery_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("where"); // the same condition, written out
    QTest::addColumn<QStringList>("ids");
    // The char literals become QString when streamed into the row, matching the column types; the
    // operator travels as an int and is cast back in the test.
    const auto row = [](const char* name, const char* column, Op op, const char* value,
                        const char* to, const char* where, QStringList ids) {
        QTest::newRow(name) << column << int(op) << value << to << where << ids;
    };
    row("= with a quote", "NAME", Op::Equal, "O'Brien", "", "NAME = 'O''Brien'", {"2"});
    row("= empty", "NAME", Op::Equal, "", "", "NAME = ''", {"3"});
    // The value has 32 characters and NAME holds 20. The expected result is no rows, neither an
    // error nor a match on a shortened value.
    row("= longer than the column", "NAME", Op::Equal, "Ann and a good many more letters", "",
        "NAME = 'Ann and a good many more letters'", {});
    // Pasted into the statement, this value would make the condition true for every row. As a
    // plain value it equals the name in row 6 and nothing else.
    row("= shaped like SQL", "NAME", Op::Equal, "x' OR '1'='1", "", "NAME = 'x'' OR ''1''=''1'",
        {"6"});
    // Row 4 is missing because comparing NULL with anything is neither true nor false in SQL.
    row("<>", "NAME", Op::NotEqual, "Ann", "", "NAME <> 'Ann'", {"2", "3", "5", "6"});
    row("< number", "AMOUNT", Op::Less, "12.50", "", "AMOUNT < 12.50", {"2", "3", "6"});
    // 12.5 and the stored 12.50 are the same number, so row 1 joins the rows of the case above.
    row("<= number", "AMOUNT", Op::LessOrEqual, "12.5", "", "AMOUNT <= 12.5", {"1", "2", "3", "6"});
    row("> integer", "ID", Op::Greater, "4", "", "ID > 4", {"5", "6"});
    // The design takes month/day/year, so this is 5 March: row 4 lies on it and rows 1 and 5 one
    // day before. Read as 3 May, it would lose row 4.
    row(">= date", "BORN", Op::GreaterOrEqual, "03/05/2001", "", "BORN >= '2001-03-05'",
        {"4", "6"});
    // Case matters here, so "annette" is left out, while the "contains" case below finds it with
    // "NN".
    row("begins with", "NAME", Op::BeginsWith, "An", "", "NAME STARTING WITH 'An'", {"1"});
    row("begins with a quote", "NAME", Op::BeginsWith, "O'", "", "NAME STARTING WITH 'O'''", {"2"});
    row("contains", "NAME", Op::Contains, "NN", "", "NAME CONTAINING 'NN'", {"1", "5"});
    // An empty text is contained in any name, even the empty one of row 3, but not in the NULL of
    // row 4.
    row("contains empty", "NAME", Op::Contains, "", "", "NAME CONTAINING ''",
        {"1", "2", "3", "5", "6"});
    // For text, empty means NULL or '', hence rows 3 and 4; for the other types below it means
    // NULL alone.
    row("is empty text", "NAME", Op::IsEmpty, "", "", "NAME IS NULL OR NAME = ''", {"3", "4"});
    row("is not empty text", "NAME", Op::IsNotEmpty, "", "", "NAME IS NOT NULL AND NAME <> ''",
        {"1", "2", "5", "6"});
    row("is empty date", "BORN", Op::IsEmpty, "", "", "BORN IS NULL", {"3"});
    // Row 6 has the amount 0, which counts as a value.
    row("is not empty number", "AMOUNT", Op::IsNotEmpty, "", "", "AMOUNT IS NOT NULL",
        {"1", "2", "3", "5", "6"});
    // The bounds are whole days. Row 2 at 23:59:59 on 1 May and row 3 at midnight on 2 May are
    // inside; row 5, a minute before 1 May, and row 6 on 3 May are outside.
    row("between dates of a timestamp", "SEEN", Op::Between, "05/01/2013", "05/02/2013",
        "CAST(SEEN AS DATE) BETWEEN '2013-05-01' AND '2013-05-02'", {"1", "2", "3"});
    row("between numbers", "AMOUNT", Op::Between, "7.25", "12.49", "AMOUNT BETWEEN 7.25 AND 12.49",
        {"2", "3"});
    // "O'Brien" is longer than the bound "O" and sorts after it, so row 2 is out.
    row("between texts", "NAME", Op::Between, "A", "O", "NAME BETWEEN 'A' AND 'O'", {"1"});
}

void ReportDesignQueryTest::rowsEqualTheDirectQuery()
{
    QFETCH(QString, column);
    QFETCH(int, op);
    QFETCH(QString, value);
    QFETCH(QString, to);
    QFETCH(QString, where);
    QFETCH(QStringList, ids);
    const ReportDesign design = designOf(column, Op(op), value, to);
    const QStringList designed = designedIds(design);
    // Both results are held against the written list, not just against each other, so a mistake
    // common to both still fails.
    QCOMPARE(designed, ids);
    QCOMPARE(directIds(where), ids);
    // Another value leaves the statement as it was.
    const QString sql = ReportDesignQuery(design, view()).sql();
    // The replacement must suit the column's type: dates for BORN and SEEN, and 1 and 2 for the
    // rest, which pass as numbers and as text.
    const bool dated = column == QLatin1String("BORN") || column == QLatin1String("SEEN");
    const ReportDesign other =
        dated ? designOf(column, Op(op), QStringLiteral("01/01/2000"), QStringLiteral("12/31/2000"))
              : designOf(column, Op(op), QStringLiteral("1"), QStringLiteral("2"));
    // Equal statements for different values show that the value is not part of the SQL text.
    QCOMPARE(ReportDesignQuery(other, view()).sql(), sql);
}

void ReportDesignQueryTest::askedValuesBecomeParameters()
{
    ReportDesign design = designOf(QStringLiteral("SEEN"), Op::Between, {}, {});
    // The name is given in mixed case on purpose; the statement and the parameter list below carry
    // it as FROMDATE.
    design.conditions[0].value = {
        {}, true, QStringLiteral("fromDate"), QStringLiteral("Seen from")};
    // No prompt is given, so the parameter's own name, TODATE, is expected as the prompt.
    design.conditions[0].to = {{}, true, QStringLiteral("TODATE"), {}};
    const ReportDesignQuery query(design, view());
    QCOMPARE(query.sql(), QStringLiteral("SELECT V.\"ID\" FROM \"VIEWPEOPLE\" V WHERE "
                                         "CAST(V.\"SEEN\" AS DATE) BETWEEN :FROMDATE AND :TODATE "
                                         "ORDER BY V.\"ID\""));
    QCOMPARE(int(query.parameters().size()), 2);
    QCOMPARE(query.parameters()[0].name, QStringLiteral("FROMDATE"));
    QCOMPARE(query.parameters()[0].prompt, QStringLiteral("Seen from"));
    // SEEN is a timestamp, but the condition compares its date, so a date is what gets asked for.
    QCOMPARE(query.parameters()[0].type, ReportParameter::Type::Date);
    QVERIFY(query.parameters()[0].asked);
    QCOMPARE(query.parameters()[1].prompt, QStringLiteral("TODATE"));
    const ReportDefinition definition = ReportDefinition::fromJson(
        QJsonDocument(ReportDesignDefinition::make(design, view())).toJson(),
        QStringLiteral("People.rpt"));
    // Stands in for the user's answers. From 2 to 3 May finds rows 3 and 6, both at midnight, so
    // both ends of the range count.
    const QVariantMap values{{QStringLiteral("FROMDATE"), QDate(2013, 5, 2)},
                             {QStringLiteral("TODATE"), QDate(2013, 5, 3)}};
    const ReportRows rows = ReportQuery::read(db_->db(), definition, values, {});
    QCOMPARE(int(rows.rows.size()), 2);
}

void ReportDesignQueryTest::unsuitableConditionsAreRefused_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("text");
    QTest::newRow("not a date") << "BORN" << int(Op::Equal) << "31/31/2001" << false << ""
                                << "is not a date";
    QTest::newRow("not a whole number") << "ID" << int(Op::Equal) << "4.5" << false << ""
                                        << "is not a whole number";
    QTest::newRow("begins with on a number")
        << "AMOUNT" << int(Op::BeginsWith) << "1" << false << ""
        << "suits text columns only";
    // For an asked value the parameter name is what gets checked, so the value itself stays empty.
    QTest::newRow("parameter name with a blank")
        << "NAME" << int(Op::Equal) << "" << true << "MY NAME"
        << "must begin with a letter";
    // VALUE_1 starts with a letter and has no blank, yet it is refused with the same message.
    QTest::newRow("parameter name like a fixed value")
        << "NAME" << int(Op::Equal) << "" << true << "VALUE_1"
        << "must begin with a letter";
    QTest::newRow("a column the view lacks") << "NOSUCH" << int(Op::Equal) << "1" << false << ""
                                             << "has no column NOSUCH";
}

void ReportDesignQueryTest::unsuitableConditionsAreRefused()
{
    QFETCH(QString, column);
    QFETCH(int, op);
    QFETCH(QString, value);
    QFETCH(bool, asked);
    QFETCH(QString, parameter);
    QFETCH(QString, text);
    ReportDesign design = designOf(column, Op(op), value, {});
    design.conditions[0].value.asked = asked;
    design.conditions[0].value.parameter = parameter;
    // The constructor itself must throw. If it returns, QFAIL ends the test; an exception of
    // another type is not caught here.
    try {
        ReportDesignQuery query(design, view());
        QFAIL("accepted");
    } catch (const ReportError& e) {
        QVERIFY2(e.text().contains(text), qPrintable(e.text()));
    }
}

// The .moc file is included below because the Q_OBJECT class is defined in this source file rather
// than in a header.
FIRE_TEST_MAIN(ReportDesignQueryTest)
#include "tst_reportdesignquery.moc"
