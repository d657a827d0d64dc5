// "Library Search Dialog": each option searches its own column by the typed beginning, with
// wildcards typed matching themselves, the year by its digits, authors and publishers
// through the one-row-per-author-and-publisher view, and Select hands back the item.
// HasContent decides which new items are worth storing.
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Decimal.h"
#include "platform/data/Field.h"
#include "platform/ui/Messages.h"
#include "prevention/library/TdmLibrary.h"
#include "prevention/library/TfmLibrarySearch.h"
#include "tests/prevention/library/LibraryFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <algorithm>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace fire;
using test::ModalDriver;

class LibrarySearchTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void search_data();
    void search();
    void selectGivesTheItem();
    void hasContent_data();
    void hasContent();

private:
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<test::LibraryFixture> fixture;
    QMap<QString, int> ids;
};

void LibrarySearchTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    fixture = std::make_unique<test::LibraryFixture>(*tdb);
    fixture->addCodesAndMember();
    ids.clear();
    ids[QStringLiteral("R-100")] = fixture->store(
        QStringLiteral("R-100"), QStringLiteral("PUMP MANUAL"), QStringLiteral("FIRE ENGINEERING"),
        1999, {QStringLiteral("A1")}, {QStringLiteral("P1"), QStringLiteral("P2")});
    ids[QStringLiteral("R-101")] = fixture->store(
        QStringLiteral("R-101"), QStringLiteral("50% RULE"), QStringLiteral("NFPA JOURNAL"), 1985,
        {QStringLiteral("A2")}, {QStringLiteral("P1")});
    ids[QStringLiteral("R-102")] = fixture->store(
        QStringLiteral("R-102"), QStringLiteral("500 TIPS"), {}, 2001, {QStringLiteral("A3")});
    ids[QStringLiteral("R-103")] =
        fixture->store(QStringLiteral("R-103"), QStringLiteral("50_50 GUIDE"), {}, 1990);
    ids[QStringLiteral("R-104")] =
        fixture->store(QStringLiteral("R-104"), QStringLiteral("ZEBRA"), {}, 0,
                       {QStringLiteral("A1"), QStringLiteral("A2")});
}

void LibrarySearchTest::cleanup()
{
    fixture.reset();
    tdb.reset();
}

void LibrarySearchTest::search_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("typed");
    // The searched column's values in the order listed, then the references listed, sorted
    // (rows that tie on the column come in any order).
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("references");
    QTest::newRow("year by its digits") << "Year"
                                        << "19"
                                        << "PUBLISH_YEAR" << QStringList{"1985", "1990", "1999"}
                                        << QStringList{"R-100", "R-101", "R-103"};
    QTest::newRow("author through every author line")
        << "Author"
        << "SMI"
        << "AUTHOR_NAME" << QStringList{"SMITH, JOHN", "SMITH, JOHN", "SMITH, JOHN"}
        << QStringList{"R-100", "R-100", "R-104"};
    QTest::newRow("authors in name order")
        << "Author"
        << "SM"
        << "AUTHOR_NAME"
        << QStringList{"SMALL, ANN", "SMALL, ANN", "SMITH, JOHN", "SMITH, JOHN", "SMITH, JOHN"}
        << QStringList{"R-100", "R-100", "R-101", "R-104", "R-104"};
    QTest::newRow("every author line, an item without authors too")
        << "Author"
        << ""
        << "REFERENCE_NO" << QStringList{}
        << QStringList{"R-100", "R-100", "R-101", "R-102", "R-103", "R-104", "R-104"};
    QTest::newRow("percent typed matches itself")
        << "Title"
        << "50%"
        << "TITLE" << QStringList{"50% RULE"} << QStringList{"R-101"};
    QTest::newRow("underscore typed matches itself")
        << "Title"
        << "50_"
        << "TITLE" << QStringList{"50_50 GUIDE"} << QStringList{"R-103"};
    QTest::newRow("titles in order")
        << "Title"
        << "5"
        << "TITLE" << QStringList{"50% RULE", "500 TIPS", "50_50 GUIDE"}
        << QStringList{"R-101", "R-102", "R-103"};
    QTest::newRow("publisher") << "Publisher"
                               << "NF"
                               << "PUBLISHER_NAME" << QStringList{"NFPA", "NFPA"}
                               << QStringList{"R-100", "R-101"};
    QTest::newRow("journal") << "Journal"
                             << "NFPA"
                             << "JOURNAL" << QStringList{"NFPA JOURNAL"} << QStringList{"R-101"};
    QTest::newRow("nothing matches") << "Reference Number"
                                     << "X"
                                     << "REFERENCE_NO" << QStringList{} << QStringList{};
    QTest::newRow("no option: every item")
        << ""
        << ""
        << "REFERENCE_NO" << QStringList{}
        << QStringList{"R-100", "R-101", "R-102", "R-103", "R-104"};
}

void LibrarySearchTest::search()
{
    QFETCH(QString, option);
    QFETCH(QString, typed);
    QFETCH(QString, column);
    QFETCH(QStringList, values);
    QFETCH(QStringList, references);
    TfmLibrarySearch dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* options = dialog.findChild<QComboBox*>(QStringLiteral("cbSearchOption"));
    auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("edSearch"));
    QVERIFY(!text->isEnabled());
    if (!option.isEmpty()) {
        const int chosen = options->findText(option);
        QVERIFY(chosen >= 0);
        options->setCurrentIndex(chosen);
        emit options->activated(chosen);
        QVERIFY(text->isEnabled());
        QTest::keyClicks(text, typed);
    }
    PagedQueryResult& result = dialog.CurrentResult();
    while (result.canFetchMore({}))
        result.fetchMore({});
    QStringList listed;
    QStringList listedReferences;
    for (int row = 0; row < result.rowCount(); ++row) {
        listed << result.value(row, column).toString().trimmed();
        listedReferences << result.value(row, QStringLiteral("REFERENCE_NO")).toString();
    }
    std::sort(listedReferences.begin(), listedReferences.end());
    if (!values.isEmpty() || references.isEmpty())
        QCOMPARE(listed, values);
    QCOMPARE(listedReferences, references);
    QVERIFY(dialog.CurrentGrid()->isVisible());
}

void LibrarySearchTest::selectGivesTheItem()
{
    TfmLibrarySearch dialog;
    ModalDriver::onNextModal([](QWidget* search) {
        auto* options = search->findChild<QComboBox*>(QStringLiteral("cbSearchOption"));
        const int chosen = options->findText(QStringLiteral("Year"));
        options->setCurrentIndex(chosen);
        emit options->activated(chosen);
        ModalDriver::type(search, QStringLiteral("edSearch"), QStringLiteral("200"));
        ModalDriver::click(search, QStringLiteral("selectbtn"));
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.PublicationID(), ids.value(QStringLiteral("R-102")));
}

void LibrarySearchTest::hasContent_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("content");
    QTest::newRow("nothing") << "" << QVariant() << false;
    QTest::newRow("reference") << "REFERENCE_NO" << QVariant("R-1") << true;
    QTest::newRow("blank title") << "TITLE" << QVariant("   ") << false;
    QTest::newRow("summary") << "SUMMARY" << QVariant("About pumps") << true;
    QTest::newRow("year") << "PUBLISH_YEAR" << QVariant(1999) << true;
    QTest::newRow("pages") << "NUMBER_OF_PAGES" << QVariant(12) << true;
    QTest::newRow("checked out to") << "CHECKED_OUT_TO" << QVariant(7) << true;
    QTest::newRow("hold date") << "DATE_ON_HOLD" << QVariant(QDate(2020, 5, 1)) << true;
    QTest::newRow("zero date") << "DATE_OF_PURCHASE" << QVariant(QDate(1899, 12, 30)) << false;
    QTest::newRow("only a price") << "PURCHASE_PRICE" << QVariant::fromValue(Decimal(1250, 2))
                                  << true;
    QTest::newRow("price of nothing")
        << "PURCHASE_PRICE" << QVariant::fromValue(Decimal(0, 2)) << false;
}

void LibrarySearchTest::hasContent()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(bool, content);
    ScriptedAnswerer answerer;
    const ScopedAnswerer scoped(answerer);
    const QString before = fixture->counts();
    {
        TdmLibrary library;
        library.NewPublication();
        if (!column.isEmpty())
            field(library.tqLibraryPublications, column.toLatin1().constData()).setValue(value);
        QCOMPARE(library.HasContent(), content);
        if (!content) {
            // Nothing worth keeping: the save drops the new item.
            QVERIFY(library.Save());
            QVERIFY(library.tqLibraryPublications.isEmpty());
        }
        // A stored item always has content.
        library.LocatePublication(ids.value(QStringLiteral("R-103")));
        QVERIFY(library.HasContent());
    }
    QCOMPARE(fixture->counts(), before);
}

FIRE_TEST_MAIN(LibrarySearchTest)
#include "tst_librarysearch.moc"
