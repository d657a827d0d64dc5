// "Update Error": the window shows the refused change (the server's message, the kind of
// change, each field's new and original value) and the action chosen decides the change:
// Skip leaves it pending and goes on, Cancel undoes it, Correct tries it again, Abort and
// closing the window stop the apply with the rest still pending.
#include "platform/data/ClientDataSet.h"
#include "platform/ui/TReconcileErrorForm.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/TestRows.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <stdexcept>

using namespace fire;
using test::ModalDriver;
using test::TestRows;

namespace {

const QStringList columns{QStringLiteral("ID"), QStringLiteral("UNIT")};

// Two units read, the first renamed and a third added: two changes, in that order.
void prepare(ClientDataSet& cds)
{
    cds.addField(QStringLiteral("ID"), FieldType::Integer);
    cds.addField(QStringLiteral("UNIT"), FieldType::VarChar, 6);
    cds.createDataSet();
    TestRows::add(cds, columns, {1, QStringLiteral("E1")});
    TestRows::add(cds, columns, {2, QStringLiteral("L2")});
    cds.commitUpdates();
    cds.first();
    cds.edit();
    cds.fieldByName(QStringLiteral("UNIT")).setValue(QStringLiteral("T2"));
    cds.post();
    TestRows::add(cds, columns, {3, QStringLiteral("R3")});
}

QStringList gridRows(QTableWidget* grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << grid->item(r, c)->text();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

class ReconcileErrorTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QTRY_VERIFY(!ModalDriver::pending()); }
    void showsTheRefusedChange();
    void actionDecidesTheChange_data();
    void actionDecidesTheChange();
};

void ReconcileErrorTest::showsTheRefusedChange()
{
    ClientDataSet cds;
    prepare(cds);
    cds.onApplyRecord = [](ClientDataSet& delta, UpdateKind) {
        if (delta.fieldByName(QStringLiteral("ID")).asInteger() == 1)
            throw std::runtime_error("lock conflict on no wait transaction");
    };
    cds.onReconcileError = HandleReconcileError;
    QString caption, kind, message;
    QStringList fields;
    ModalDriver::onNextModal([&](QWidget* w) {
        caption = w->windowTitle();
        kind = w->findChild<QLineEdit*>(QStringLiteral("edUpdateType"))->text();
        message = w->findChild<QPlainTextEdit*>(QStringLiteral("meErrorMessage"))->toPlainText();
        fields = gridRows(w->findChild<QTableWidget*>(QStringLiteral("sgFields")));
        QVERIFY(w->findChild<QRadioButton*>(QStringLiteral("rbSkip"))->isChecked());
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    QCOMPARE(cds.applyChanges(), 1);
    QCOMPARE(caption, QStringLiteral("Update Error"));
    QCOMPARE(kind, QStringLiteral("Modified"));
    QCOMPARE(message, QStringLiteral("lock conflict on no wait transaction"));
    QCOMPARE(fields, QStringList({"ID|<Unchanged>|1", "UNIT|T2|E1"}));
}

void ReconcileErrorTest::actionDecidesTheChange_data()
{
    QTest::addColumn<QString>("choice");      // radio button, or empty to close the window
    QTest::addColumn<int>("errors");          // what applyChanges answers
    QTest::addColumn<QStringList>("written"); // every change written, in order
    QTest::addColumn<QStringList>("rows");    // the dataset afterwards
    QTest::addColumn<int>("pending");

    QTest::newRow("skip") << "rbSkip" << 1 << QStringList{"3"}
                          << QStringList{"1|T2", "2|L2", "3|R3"} << 1;
    QTest::newRow("cancel") << "rbCancel" << 0 << QStringList{"3"}
                            << QStringList{"1|E1", "2|L2", "3|R3"} << 0;
    QTest::newRow("correct") << "rbCorrect" << 0 << QStringList{"1", "3"}
                             << QStringList{"1|T2", "2|L2", "3|R3"} << 0;
    QTest::newRow("abort") << "rbAbort" << 1 << QStringList{} << QStringList{"1|T2", "2|L2", "3|R3"}
                           << 2;
    QTest::newRow("window closed")
        << "" << 1 << QStringList{} << QStringList{"1|T2", "2|L2", "3|R3"} << 2;
}

void ReconcileErrorTest::actionDecidesTheChange()
{
    QFETCH(QString, choice);
    ClientDataSet cds;
    prepare(cds);
    QStringList written;
    int refusals = 0;
    // The first change is refused once; tried again, it goes through.
    cds.onApplyRecord = [&](ClientDataSet& delta, UpdateKind) {
        const QString id = delta.fieldByName(QStringLiteral("ID")).asString();
        if (id == QLatin1String("1") && refusals++ == 0)
            throw std::runtime_error("refused");
        written << id;
    };
    cds.onReconcileError = HandleReconcileError;
    ModalDriver::onNextModal([&](QWidget* w) {
        if (choice.isEmpty()) {
            ModalDriver::click(w, QStringLiteral("bbCancel"));
            return;
        }
        w->findChild<QRadioButton*>(choice)->setChecked(true);
        ModalDriver::click(w, QStringLiteral("bbOK"));
    });
    QTEST(cds.applyChanges(), "errors");
    QTEST(written, "written");
    QTEST(TestRows::ofDataSet(cds), "rows");
    QTEST(cds.changeCount(), "pending");
    QCOMPARE(refusals, choice == QLatin1String("rbCorrect") ? 2 : 1);
}

FIRE_TEST_MAIN(ReconcileErrorTest)
#include "tst_reconcileerror.moc"
