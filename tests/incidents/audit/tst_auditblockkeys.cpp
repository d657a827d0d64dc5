// The block reader's keys, over rows handed to it without a database: a text key "05" is not
// the integer 5 (a statement for the key 5 would not give it), and the keys of a child table
// come from every table read by ID so far, refreshed after each of them, not only from the
// first one read.
#include "incidents/audit/AuditBlockRows.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QTest>

using namespace fire;

namespace {

using Columns = AuditRow::Columns;

// Rows of a table with the columns ID and KEYNO, one per pair.
AuditRows rowsOf(const QString& table, const QList<std::pair<QVariant, QVariant>>& values)
{
    const auto columns = std::make_shared<const Columns>(
        Columns{{QStringLiteral("ID"), 0}, {QStringLiteral("KEYNO"), 1}});
    AuditRows rows;
    for (const auto& [id, key] : values)
        rows.emplace_back(table, columns, QVariantList{id, key});
    return rows;
}

// What each table holds; a select gives its rows whose column holds one of the keys, as the
// engine compares them (a text "05" equals the integer 5 in SQL, so it is handed over too).
struct Tables {
    QHash<QString, AuditRows> rows;
    QStringList selects;

    AuditRows select(const QString& table, const QString& column, const QVariantList& keys)
    {
        QStringList asked;
        for (const QVariant& key : keys)
            asked << key.toString();
        // Keys gathered from several tables come in no set order.
        asked.sort();
        selects << table + QLatin1Char(':') + column + QLatin1Char('=') +
                       asked.join(QLatin1Char(','));
        AuditRows found;
        for (const AuditRow& row : rows.value(table))
            for (const QVariant& key : keys)
                if (row.value(column).toString().toLongLong() == key.toLongLong()) {
                    found.push_back(row);
                    break;
                }
        return found;
    }
};

QStringList ids(const AuditRows* rows)
{
    QStringList shown;
    if (rows)
        for (const AuditRow& row : *rows)
            shown << row.value(QStringLiteral("ID")).toString() + QLatin1Char('/') +
                         row.value(QStringLiteral("KEYNO")).toString();
    return shown;
}

} // namespace

class AuditBlockKeysTest : public QObject {
    Q_OBJECT

private slots:
    void textKeyIsNotTheInteger();
    void childKeysRefreshedForEachTable();
};

void AuditBlockKeysTest::textKeyIsNotTheInteger()
{
    Tables tables;
    tables.rows[QStringLiteral("PARENT")] = rowsOf(QStringLiteral("PARENT"), {{1, 5}});
    tables.rows[QStringLiteral("CHILD")] =
        rowsOf(QStringLiteral("CHILD"), {{10, 5},
                                         {11, QStringLiteral("05")},
                                         {12, QStringLiteral("5")},
                                         {13, QStringLiteral(" 5")}});
    AuditBlockRows block({1}, [&](const QString& t, const QString& c, const QVariantList& k) {
        return tables.select(t, c, k);
    });
    QCOMPARE(ids(block.find(QStringLiteral("PARENT"), QStringLiteral("ID"), 1)),
             QStringList{"1/5"});
    // The key 5 as the rows of one statement for it give them: "05" and " 5" are other texts.
    QCOMPARE(ids(block.find(QStringLiteral("CHILD"), QStringLiteral("KEYNO"), 5)),
             (QStringList{"10/5", "12/5"}));
    // A text key is never answered from the block: the caller reads it on its own.
    QVERIFY(!block.find(QStringLiteral("CHILD"), QStringLiteral("KEYNO"), QStringLiteral("05")));
    QVERIFY(!block.find(QStringLiteral("CHILD"), QStringLiteral("KEYNO"), QStringLiteral("5")));
}

void AuditBlockKeysTest::childKeysRefreshedForEachTable()
{
    Tables tables;
    tables.rows[QStringLiteral("FIRST")] = rowsOf(QStringLiteral("FIRST"), {{1, 7}, {2, 8}});
    tables.rows[QStringLiteral("SECOND")] = rowsOf(QStringLiteral("SECOND"), {{1, 9}});
    tables.rows[QStringLiteral("CHILD")] =
        rowsOf(QStringLiteral("CHILD"), {{20, 7}, {21, 9}, {22, 8}});
    tables.rows[QStringLiteral("OTHERCHILD")] =
        rowsOf(QStringLiteral("OTHERCHILD"), {{30, 9}, {31, 7}});
    AuditBlockRows block({1, 2}, [&](const QString& t, const QString& c, const QVariantList& k) {
        return tables.select(t, c, k);
    });
    QCOMPARE(ids(block.find(QStringLiteral("FIRST"), QStringLiteral("ID"), 1)), QStringList{"1/7"});
    // Keys among the rows read so far: those of FIRST.
    QCOMPARE(ids(block.find(QStringLiteral("CHILD"), QStringLiteral("KEYNO"), 8)),
             QStringList{"22/8"});
    // Another table read by ID brings its keys to the next child table read.
    QCOMPARE(ids(block.find(QStringLiteral("SECOND"), QStringLiteral("ID"), 1)),
             QStringList{"1/9"});
    QCOMPARE(ids(block.find(QStringLiteral("OTHERCHILD"), QStringLiteral("KEYNO"), 9)),
             QStringList{"30/9"});
    QCOMPARE(ids(block.find(QStringLiteral("OTHERCHILD"), QStringLiteral("KEYNO"), 7)),
             QStringList{"31/7"});
    QCOMPARE(tables.selects, (QStringList{"FIRST:ID=1,2", "CHILD:KEYNO=7,8", "SECOND:ID=1,2",
                                          "OTHERCHILD:KEYNO=7,8,9"}));
}

FIRE_TEST_GUILESS_MAIN(AuditBlockKeysTest)
#include "tst_auditblockkeys.moc"
