// A code list's editor takes no longer code than every column that stores its codes: a code
// picked from the list always fits the record it goes into. The columns are found as the
// program uses the lists (every lookup of a code list by a column of a table a dataset
// writes, in every data module and window), their lengths as the database declares them. The
// editor used to take codes as long as the code list's own column, longer than the record's.
// A column that reads a code is held to the same: a query that finds rows by a code handed to
// it, through another column of the code's table ("CLASS = :CODE", a permit type's items),
// compares through a column as wide as the code's; a 15-character permit type used to fail
// every opening of its items with the engine's "string right truncation".
#include "core/codes/CodeColumns.h"
#include "platform/data/ColumnLength.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "ProgramDatasets.h"
#include "ProgramWindowsFixture.h"
#include "tests/support/TestRegistry.h"

#include <map>
#include <QRegularExpression>
#include <QTest>
#include <set>

using namespace fire;

namespace {

// The title of the code list a query reads, from its view's definition; empty for a query
// over no code list.
QString codeListTitle(const Query& list)
{
    static const QRegularExpression view(QStringLiteral("\\bFROM\\s+(FC\\w+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString name = view.match(list.sql()).captured(1).toUpper();
    if (name.isEmpty())
        return QString();
    static std::map<QString, QString> titles;
    const auto known = titles.find(name);
    if (known != titles.end())
        return known->second;
    static const QRegularExpression title(QStringLiteral("\\bTITLE\\s*=\\s*'([^']*)'"));
    const QString source =
        test::rowsAsText(Database::byName(fireDatabase),
                         QStringLiteral("SELECT RDB$VIEW_SOURCE FROM RDB$RELATIONS "
                                        "WHERE RDB$RELATION_NAME = :VIEW"),
                         {{QStringLiteral("VIEW"), name}})
            .value(0);
    return titles[name] = title.match(source).captured(1);
}

// The first table a query reads and the name it goes by there.
std::pair<QString, QString> firstTable(const QString& sql)
{
    static const QRegularExpression from(
        QStringLiteral("\\bFROM\\s+(\\w+)(?:\\s+(?:AS\\s+)?(\\w+))?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = from.match(sql);
    if (!m.hasMatch())
        return {};
    const QString table = m.captured(1).toUpper();
    const QString alias = m.captured(2).toUpper();
    static const QStringList keywords{"WHERE", "JOIN", "LEFT", "INNER", "ORDER", "GROUP"};
    return {table, alias.isEmpty() || keywords.contains(alias) ? table : alias};
}

} // namespace

class CodeColumnsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void noColumnIsShorterThanItsListsCodes();
    void noColumnReadingACodeIsShorterThanTheCode();

private:
    // "TITLE" -> "TABLE.COLUMN" of each column found storing its codes, and each comparison
    // of a column with a parameter named after another column of the table.
    void note(const QString& owner);
    // The program's datasets, visited once for both tests.
    bool visitOnce();

    test::ProgramWindowsFixture run;
    std::map<QString, std::map<QString, QString>> stored; // title -> column -> where seen
    std::map<QStringList, QString> readers; // {table, column, parameter} -> where seen
    bool visited = false;
};

void CodeColumnsTest::initTestCase()
{
    run.startClass();
    run.keepCodeLists();
}

void CodeColumnsTest::cleanupTestCase()
{
    run.endClass();
}

void CodeColumnsTest::note(const QString& owner)
{
    for (const Query* query : Query::alive()) {
        const UpdateSql* updates = query->updateObject();
        const EditedTable* written = updates ? updates->description() : nullptr;
        if (!written)
            continue;
        for (int i = 0; i < query->fieldCount(); ++i) {
            const Field& field = query->field(i);
            const auto* list = qobject_cast<const Query*>(field.lookupDataSet);
            if (field.kind() != FieldKind::Lookup || !list || field.keyFields.contains(';'))
                continue;
            const QString title = codeListTitle(*list);
            if (title.isEmpty())
                continue;
            stored[title].emplace(written->table.toUpper() + QLatin1Char('.') +
                                      field.keyFields.trimmed().toUpper(),
                                  owner + QLatin1Char('.') + query->objectName());
        }
    }
    static const QRegularExpression compared(
        QStringLiteral("(?:\\b(\\w+)\\.)?\\b(\\w+)\\s*=\\s*:(\\w+)"));
    for (const Query* query : Query::alive()) {
        const auto [table, name] = firstTable(query->sql());
        if (table.isEmpty())
            continue;
        auto m = compared.globalMatch(query->sql());
        while (m.hasNext()) {
            const QRegularExpressionMatch hit = m.next();
            const QString qualifier = hit.captured(1).toUpper();
            const QString column = hit.captured(2).toUpper();
            const QString code = hit.captured(3).toUpper();
            if (column != code && (qualifier.isEmpty() || qualifier == name))
                readers.emplace(QStringList{table, column, code},
                                owner + QLatin1Char('.') + query->objectName());
        }
    }
}

bool CodeColumnsTest::visitOnce()
{
    if (visited)
        return true;
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    visited = test::visitProgramDatasets([this](const QString& owner) { note(owner); });
    return visited;
}

void CodeColumnsTest::noColumnIsShorterThanItsListsCodes()
{
    QVERIFY(visitOnce());
    QVERIFY2(stored.size() > 20, qPrintable(QString::number(stored.size())));

    const int listLength =
        ColumnLength::of(fireDatabase, QStringLiteral("FIRECODES"), QStringLiteral("CODE"));
    QVERIFY(listLength > 0);
    QStringList faults;
    for (const auto& [title, columns] : stored) {
        const int declared = CodeColumns::longestCode(title, fireDatabase);
        const int taken = declared > 0 ? declared : listLength;
        for (const auto& [column, seen] : columns) {
            const int dot = int(column.indexOf(QLatin1Char('.')));
            const int length =
                ColumnLength::of(fireDatabase, column.left(dot), column.mid(dot + 1));
            if (length > 0 && length < taken)
                faults << QStringLiteral("%1: the editor takes %2 characters, %3 (%4) keeps %5")
                              .arg(title)
                              .arg(taken)
                              .arg(column, seen)
                              .arg(length);
        }
    }
    for (const QString& fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 columns are shorter than the codes "
                                                         "their list's editor takes (listed "
                                                         "above)")
                                              .arg(faults.size())));
}

void CodeColumnsTest::noColumnReadingACodeIsShorterThanTheCode()
{
    QVERIFY(visitOnce());
    std::set<QString> faults;
    int found = 0;
    for (const auto& [compared, seen] : readers) {
        const QString& table = compared.at(0);
        const int reading = ColumnLength::of(fireDatabase, table, compared.at(1));
        const int held = ColumnLength::of(fireDatabase, table, compared.at(2));
        if (reading <= 0 || held <= 0)
            continue;
        ++found;
        if (reading < held)
            faults.insert(QStringLiteral("%1.%2 (%3 characters) reads the codes of %1.%4 (%5) "
                                         "in %6")
                              .arg(table, compared.at(1))
                              .arg(reading)
                              .arg(compared.at(2))
                              .arg(held)
                              .arg(seen));
    }
    // The permit types' items at least are found this way.
    QVERIFY2(found > 0, "no query reads a code through another column");
    for (const QString& fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.empty(), qPrintable(QStringLiteral("%1 columns are narrower than the codes "
                                                       "they read (listed above)")
                                            .arg(faults.size())));
}

FIRE_TEST_MAIN(CodeColumnsTest)
#include "tst_codecolumns.moc"
