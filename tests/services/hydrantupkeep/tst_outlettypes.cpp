// "Hydrant Outlets": a size without a unit is in inches, the close box asks before pending
// sizes are lost, a new size gets its key (it used to get none, so no size could be added),
// and a size that outlets use cannot be deleted (it used to be, leaving outlets that name a
// size that no longer exists).
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "services/hydrants/TdmHydrant.h"
#include "services/hydrantupkeep/TfmOutlets.h"
#include "tests/services/hydrantupkeep/HydrantWindowSteps.h"
#include "tests/support/HydrantFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QAbstractItemView>
#include <QFile>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

QAbstractItemView* sizesGrid(QWidget* window)
{
    return qobject_cast<QAbstractItemView*>(
        ModalDriver::child(window, QStringLiteral("dbgOutletTypes")));
}

// "Add a new outlet size code", then the size typed into the new row; the row's number.
int addSizeIn(QWidget* window, double size)
{
    ModalDriver::click(window, QStringLiteral("bbAddSize"));
    QAbstractItemView* grid = sizesGrid(window);
    const int row = grid->currentIndex().row();
    grid->model()->setData(grid->model()->index(row, 0), size);
    return row;
}

} // namespace

class OutletTypesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aSizeWithoutUnitIsInInches();
    void theCloseBoxAsksAndStoresWithAKey();
    void deleting_data();
    void deleting();
    void aSizeAnOutletTookMeanwhileStays();
    void theHydrantWindowOpensIt();
    void helpOpensItsOwnTopic();

private:
    test::WindowTestFixture rig;
    std::unique_ptr<TfmOutlets> dialog;
    test::HydrantFixture fixture;

    QAbstractItemModel* grid() { return sizesGrid(dialog.get())->model(); }
    QStringList sizes()
    {
        return test::rowsAsText(rig.tdb->db(), QStringLiteral("SELECT HYDRANT_OUTLET_TYPE_ID, "
                                                              "OUTLET_SIZE, UNIT_CODE FROM "
                                                              "HYDRANT_OUTLET_TYPES ORDER BY 1"));
    }
};

void OutletTypesTest::init()
{
    rig.start();
    dialog = std::make_unique<TfmOutlets>();
}

void OutletTypesTest::cleanup()
{
    dialog.reset();
    QVERIFY(!ModalDriver::pending());
    rig.stop();
}

void OutletTypesTest::aSizeWithoutUnitIsInInches()
{
    dialog->show();
    const int row = addSizeIn(dialog.get(), 2.5);
    QCOMPARE(grid()->index(row, 1).data().toString(), QStringLiteral("IN"));
    // A unit chosen stays when the size changes.
    QVERIFY(grid()->setData(grid()->index(row, 1), QStringLiteral("EA")));
    QVERIFY(grid()->setData(grid()->index(row, 0), 4.5));
    QCOMPARE(grid()->index(row, 1).data().toString(), QStringLiteral("EA"));
}

void OutletTypesTest::theCloseBoxAsksAndStoresWithAKey()
{
    dialog->show();
    addSizeIn(dialog.get(), 2.5);
    rig.answers->queue(QMessageBox::Yes);
    dialog->close();
    QVERIFY(!dialog->isVisible());
    QCOMPARE(test::shownTexts(*rig.answers),
             QStringList{QStringLiteral("Do You wish to save changes to HydrantOutlets")});
    const int key =
        rig.tdb
            ->scalar(QStringLiteral("SELECT GEN_ID(HYDRANT_OUTLET_TYPES_GEN, 0) FROM RDB$DATABASE"))
            .toInt();
    QVERIFY(key > 0);
    QCOMPARE(sizes(), QStringList{QStringLiteral("%1|2.5|IN").arg(key)});
}

void OutletTypesTest::deleting_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("left");

    QTest::newRow("used by an outlet")
        << "2.5 inch"
        << QStringList{QStringLiteral(
               "This outlet size is used by hydrant outlets and cannot be deleted.")}
        << QStringList{QStringLiteral("2.5 inch"), QStringLiteral("4.5 inch")};
    QTest::newRow("unused") << "4.5 inch" << QStringList() << QStringList{"2.5 inch"};
}

void OutletTypesTest::deleting()
{
    QFETCH(QString, size);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, left);

    fixture.store(QStringLiteral("no=H1; outlets=1"));
    fixture.outletType(4.5, QStringLiteral("4.5 inch"));
    dialog->show();
    QVERIFY(dialog->tqOutletTypes.locate(QStringLiteral("SIZE_DESC"), size));
    ModalDriver::click(dialog.get(), QStringLiteral("bbDeleteSize"));
    ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(test::shownTexts(*rig.answers), shown);
    QCOMPARE(test::rowsAsText(rig.tdb->db(), QStringLiteral("SELECT SIZE_DESC FROM "
                                                            "HYDRANT_OUTLET_TYPES ORDER BY 1")),
             left);
}

// Another workstation gives an outlet the size between A's Delete and A's OK. The database
// refuses the delete (the outlet's key names the size); A is told why, in the rule's own
// words, and the size comes back in the list, with B's outlet kept.
void OutletTypesTest::aSizeAnOutletTookMeanwhileStays()
{
    fixture.store(QStringLiteral("no=H1; outlets=1"));
    const int unused = fixture.outletType(4.5, QStringLiteral("4.5 inch"));
    const std::unique_ptr<Database> other = rig.tdb->attachAgain(QStringLiteral("OTHER"));
    dialog->show();
    QVERIFY(dialog->tqOutletTypes.locate(QStringLiteral("SIZE_DESC"), QStringLiteral("4.5 inch")));
    ModalDriver::click(dialog.get(), QStringLiteral("bbDeleteSize"));
    test::execOn(
        *other,
        QStringLiteral("UPDATE HYDRANT_OUTLETS SET HYDRANT_OUTLET_TYPE_ID = %1").arg(unused));
    ModalDriver::click(dialog.get(), QStringLiteral("bbOK"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(test::shownTexts(*rig.answers),
             QStringList{QStringLiteral(
                 "This outlet size is used by hydrant outlets and cannot be deleted.")});
    QCOMPARE(test::rowsAsText(*other, QStringLiteral("SELECT SIZE_DESC FROM HYDRANT_OUTLET_TYPES "
                                                     "ORDER BY 1")),
             (QStringList{QStringLiteral("2.5 inch"), QStringLiteral("4.5 inch")}));
    QCOMPARE(test::rowsAsText(*other,
                              QStringLiteral("SELECT HYDRANT_OUTLET_TYPE_ID FROM HYDRANT_OUTLETS")),
             QStringList{QString::number(unused)});
    QVERIFY(dialog->tqOutletTypes.locate(QStringLiteral("SIZE_DESC"), QStringLiteral("4.5 inch")));
}

void OutletTypesTest::theHydrantWindowOpensIt()
{
    const test::StoredHydrant hydrant = fixture.store(QStringLiteral("no=H1"));
    bool listedAfterwards = false;
    test::onHydrantWindow(hydrant.id, [&](QWidget* window) {
        test::clickInto(window, "sbEditOutletSizes", [&](QWidget* sizes) {
            QCOMPARE(sizes->windowTitle(), QStringLiteral("Hydrant Outlets"));
            const int row = addSizeIn(sizes, 3);
            QAbstractItemModel* model = sizesGrid(sizes)->model();
            model->setData(model->index(row, 2), QStringLiteral("3 inch"));
            ModalDriver::click(sizes, QStringLiteral("bbOK"));
        });
        // The outlets grid offers the size at once.
        listedAfterwards =
            dmHydrant->tqHydrantOutletTypes.locate(QStringLiteral("SIZE_DESC"), "3 inch");
    });
    QVERIFY(listedAfterwards);
    QVERIFY(rig.answers->shown().isEmpty());
}

// F1 used to open the battalion search's page.
void OutletTypesTest::helpOpensItsOwnTopic()
{
    QFile topic(test::TestFiles::checkout().filePath(
        QStringLiteral("Help/%1.html").arg(dialog->property("helpContext").toInt())));
    QVERIFY(topic.open(QIODevice::ReadOnly));
    QVERIFY(topic.readAll().contains("<title>Hydrant Outlets</title>"));
}

FIRE_TEST_MAIN(OutletTypesTest)
#include "tst_outlettypes.moc"
