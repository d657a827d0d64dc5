// "Library Search Dialog": each option searches its own column by the typed beginning, with
// wildcards typed matching themselves, the year by its digits, authors and publishers
// through the one-row-per-author-and-publisher view, and Select hands back the item.
// HasContent decides which new items are worth storing.
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Decimal.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"
#include "prevention/library/LibrarySearchStatement.h"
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

namespace {

// Rows "a|b|c" ordered by their first column, with the rows that tie on it sorted among
// themselves (they may come in any order among them).
QStringList tiesSorted(QStringList rows)
{
    // Gives the text before the first "|", the value the rows are ordered by. Sorting a run does
    // not disturb it, since the rows of a run share that value.
    const auto first = [&rows](qsizetype row) { return rows[row].section(QLatin1Char('|'), 0, 0); };
    // Each pass takes one run of neighbouring rows with the same first column and sorts only that
    // run. "B|2", "B|1", "A|3" becomes "B|1", "B|2", "A|3": the tie is settled, but B before A
    // stays, so a wrong order still fails the comparison. An empty list is returned as it came.
    for (qsizetype from = 0; from < rows.size();) {
        qsizetype to = from + 1;
        while (to < rows.size() && first(to) == first(from))
            ++to;
        std::sort(rows.begin() + from, rows.begin() + to);
        from = to;
    }
    return rows;
}

} // namespace

// Tests the library search window and the library module on a database filled anew before each
// test. Searches go through the window's own widgets: an option is chosen, text is typed, and the
// rows are read from the current result once its pages are fetched. The views ordered by name are
// compared by SQL with the views they read for, after changes to items, lines and code lists. Rows
// that tie on the ordered column are sorted before comparing, so only the order that is promised
// gets tested.
class LibrarySearchTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void search_data();
    void search();
    void foundWhateverTheCase_data();
    void foundWhateverTheCase();
    void everyOptionRowsInOrder_data();
    void everyOptionRowsInOrder();
    void nameOrderFollowsChanges_data();
    void nameOrderFollowsChanges();
    void twoWorkstationsChangingOneItem_data();
    void twoWorkstationsChangingOneItem();
    void selectGivesTheItem();
    void hasContent_data();
    void hasContent();

private:
    // Needs the items stored by init, since it also updates some of them by reference number.
    void addEdgeItems();
    // Returns an empty list when the views agree, so a failed comparison prints the view and both
    // sets of rows.
    QStringList nameOrderMismatches();

    // The fixture keeps a reference to this database, so the database is declared first and
    // released last.
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<test::LibraryFixture> fixture;
    // Reference number to PUBLICATION_ID for the five common items; those of addEdgeItems are not
    // entered.
    QMap<QString, int> ids;
};

void LibrarySearchTest::init()
{
    tdb = std::make_unique<test::TestDatabase>();
    fixture = std::make_unique<test::LibraryFixture>(*tdb);
    fixture->addCodesAndMember();
    ids.clear();
    // One author and two publishers: the view with one row per author and publisher lists this
    // item twice.
    ids[QStringLiteral("R-100")] = fixture->store(
        QStringLiteral("R-100"), QStringLiteral("PUMP MANUAL"), QStringLiteral("FIRE ENGINEERING"),
        1999, {QStringLiteral("A1")}, {QStringLiteral("P1"), QStringLiteral("P2")});
    // The titles of this item and the next two begin with "50" followed by "%", "0" and "_", so a
    // typed wildcard that was not taken literally would find too many of them.
    ids[QStringLiteral("R-101")] = fixture->store(
        QStringLiteral("R-101"), QStringLiteral("50% RULE"), QStringLiteral("NFPA JOURNAL"), 1985,
        {QStringLiteral("A2")}, {QStringLiteral("P1")});
    ids[QStringLiteral("R-102")] = fixture->store(
        QStringLiteral("R-102"), QStringLiteral("500 TIPS"), {}, 2001, {QStringLiteral("A3")});
    // No journal, author or publisher: the item that shows whether a search drops items without
    // lines.
    ids[QStringLiteral("R-103")] =
        fixture->store(QStringLiteral("R-103"), QStringLiteral("50_50 GUIDE"), {}, 1990);
    // Year 0 is stored as NULL by the fixture. The item has two authors and no publisher, so it
    // too gives two rows in the author and publisher view.
    ids[QStringLiteral("R-104")] =
        fixture->store(QStringLiteral("R-104"), QStringLiteral("ZEBRA"), {}, 0,
                       {QStringLiteral("A1"), QStringLiteral("A2")});
}

// Beside the common items: an author and a publisher the code lists lack, an author without
// a name, two authors with two publishers, and the catalogue numbers.
void LibrarySearchTest::addEdgeItems()
{
    // Code A4 exists but has no description. Its lines must be treated like those whose code is
    // missing from the list.
    tdb->exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (53, "
                             "'A4', NULL)"));
    // Neither A9 nor P9 is in the code lists, so both names come out empty although the item has
    // an author line and a publisher line.
    fixture->store(QStringLiteral("R-105"), QStringLiteral("WILDLAND"), {}, 2010,
                   {QStringLiteral("A9")}, {QStringLiteral("P9")});
    fixture->store(QStringLiteral("R-106"), QStringLiteral("HOSE TESTING"),
                   QStringLiteral("FIRE ENGINEERING"), 1999, {QStringLiteral("A4")},
                   {QStringLiteral("P2")});
    // Two authors with two publishers give four rows, one for each pair.
    fixture->store(
        QStringLiteral("R-107"), QStringLiteral("LADDERS"), QStringLiteral("NFPA JOURNAL"), 2001,
        {QStringLiteral("A2"), QStringLiteral("A3")}, {QStringLiteral("P1"), QStringLiteral("P2")});
    // Each entry is the rest of an UPDATE, from the assignments to the WHERE. Category C9 is not
    // in its code list, so R-105 has a category code but no category name.
    const char* const catalogue[] = {
        "CATEGORY_NO = 'C1', DEWEY_DECIMAL = '628.9', ISBN = '0-87765-1' WHERE REFERENCE_NO = "
        "'R-100'",
        "CATEGORY_NO = 'C2', DEWEY_DECIMAL = '363.37' WHERE REFERENCE_NO = 'R-101'",
        "ISBN = '1-879-2' WHERE REFERENCE_NO = 'R-102'",
        "CATEGORY_NO = 'C9' WHERE REFERENCE_NO = 'R-105'",
        "DEWEY_DECIMAL = '628.9' WHERE REFERENCE_NO = 'R-106'",
        "CATEGORY_NO = 'C1', ISBN = '0-87765-2' WHERE REFERENCE_NO = 'R-107'"};
    for (const char* change : catalogue)
        tdb->exec(QStringLiteral("UPDATE LIBRARY_PUBLICATIONS SET ") + QLatin1String(change));
}

void LibrarySearchTest::cleanup()
{
    // The fixture goes first, because it refers to the database.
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
    // The typed "19" finds 1985, 1990 and 1999, but neither 2001 nor the item without a year. The
    // values stand in year order and the references in their own, so the two lists do not match up
    // entry by entry.
    QTest::newRow("year by its digits") << "Year"
                                        << "19"
                                        << "PUBLISH_YEAR" << QStringList{"1985", "1990", "1999"}
                                        << QStringList{"R-100", "R-101", "R-103"};
    // R-100 comes twice because of its two publishers and R-104 once, which makes three rows for
    // the one author.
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
    // Seven rows for five items: R-100 doubles by its publishers, R-104 by its authors, and R-103
    // keeps one row without an author. The values are left empty, which makes search() compare
    // only the references.
    QTest::newRow("every author line, an item without authors too")
        << "Author"
        << ""
        << "REFERENCE_NO" << QStringList{}
        << QStringList{"R-100", "R-100", "R-101", "R-102", "R-103", "R-104", "R-104"};
    // Taken as a wildcard, the percent sign would let "500 TIPS" and "50_50 GUIDE" through as
    // well.
    QTest::newRow("percent typed matches itself")
        << "Title"
        << "50%"
        << "TITLE" << QStringList{"50% RULE"} << QStringList{"R-101"};
    // Taken as a wildcard, the underscore would stand for one character of whatever kind and also
    // match "50% RULE" and "500 TIPS".
    QTest::newRow("underscore typed matches itself")
        << "Title"
        << "50_"
        << "TITLE" << QStringList{"50_50 GUIDE"} << QStringList{"R-103"};
    // The order follows the character codes of the third character: "%" before "0" before "_".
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
    // Both lists are empty, so search() does compare the values here, and a hidden grid would show
    // up as an extra entry.
    QTest::newRow("nothing matches") << "Reference Number"
                                     << "X"
                                     << "REFERENCE_NO" << QStringList{} << QStringList{};
    // The list as it opens has one row per item, so R-100 and R-104 are not doubled as they are
    // under Author.
    QTest::newRow("no option: every item")
        << ""
        << ""
        << "REFERENCE_NO" << QStringList{}
        << QStringList{"R-100", "R-101", "R-102", "R-103", "R-104"};
}

// The values of column and the references listed after the option was chosen and the text
// typed into the search box (no option: the list as it opens).
struct Listed {
    // In the order listed. It also carries a text such as "grid hidden" when the window was in a
    // wrong state, which then fails the comparison.
    QStringList values;
    QStringList references; // sorted
};

Listed listedBy(const QString& option, const QString& typed, const QString& column)
{
    Listed listed;
    TfmLibrarySearch dialog;
    dialog.show();
    // The QVERIFY macros return without a value, so they cannot be used in a function that returns
    // one; an empty result goes back instead.
    if (!QTest::qWaitForWindowExposed(&dialog))
        return listed;
    auto* options = dialog.findChild<QComboBox*>(QStringLiteral("cbSearchOption"));
    auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("edSearch"));
    // The box must stay disabled until an option says which column to search. The message goes
    // back as a value, so the caller's comparison fails and prints it.
    if (text->isEnabled())
        return {{QStringLiteral("search box enabled before an option")}, {}};
    if (!option.isEmpty()) {
        const int chosen = options->findText(option);
        options->setCurrentIndex(chosen);
        // Setting the index does not emit activated, which Qt keeps for a user's choice; without
        // this line the dialog would not be told of the option.
        emit options->activated(chosen);
        QTest::keyClicks(text, typed);
    }
    // Fetched only after the option and the typing, so that it is the result of the last search.
    PagedQueryResult& result = dialog.CurrentResult();
    // The result comes in pages and rowCount counts the rows fetched so far, so everything is
    // fetched before the rows are read.
    while (result.canFetchMore({}))
        result.fetchMore({});
    for (int row = 0; row < result.rowCount(); ++row) {
        listed.values << result.value(row, column).toString().trimmed();
        listed.references << result.value(row, QStringLiteral("REFERENCE_NO")).toString();
    }
    // Items that tie on the searched column may come in any order, so the references are compared
    // sorted; the order itself is tested through values.
    std::sort(listed.references.begin(), listed.references.end());
    if (!dialog.CurrentGrid()->isVisible())
        listed.values << QStringLiteral("grid hidden");
    return listed;
}

void LibrarySearchTest::search()
{
    QFETCH(QString, option);
    QFETCH(QString, typed);
    QFETCH(QString, column);
    QFETCH(QStringList, values);
    QFETCH(QStringList, references);
    const Listed listed = listedBy(option, typed, column);
    // Values are skipped only when the row gives none but does expect references. When both are
    // empty they are compared, so "nothing matches" also checks the values.
    if (!values.isEmpty() || references.isEmpty())
        QCOMPARE(listed.values, values);
    QCOMPARE(listed.references, references);
}

void LibrarySearchTest::foundWhateverTheCase_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    // R-108 is kept as typed: "Hose Lays" in "Fire Rescue", its reference "r-108".
    QTest::newRow("title in capitals") << "Title"
                                       << "HOSE"
                                       << "TITLE"
                                       << "Hose Lays";
    QTest::newRow("title in lower case") << "Title"
                                         << "hose l"
                                         << "TITLE"
                                         << "Hose Lays";
    QTest::newRow("journal in lower case") << "Journal"
                                           << "fire r"
                                           << "JOURNAL"
                                           << "Fire Rescue";
    QTest::newRow("reference in capitals") << "Reference Number"
                                           << "R-108"
                                           << "REFERENCE_NO"
                                           << "r-108";
    // The title is read here instead of the name, because the name comes from the code list in
    // capitals and would not tell this item from the others by the same author.
    QTest::newRow("author in lower case") << "Author"
                                          << "smith, j"
                                          << "TITLE"
                                          << "Hose Lays";
}

void LibrarySearchTest::foundWhateverTheCase()
{
    QFETCH(QString, option);
    QFETCH(QString, typed);
    QFETCH(QString, column);
    QFETCH(QString, value);
    // The author's name comes from the code list ("SMITH, JOHN"): typed in lower case.
    const QString author = option == QLatin1String("Author") ? QStringLiteral("A1") : QString();
    // Stored before the window opens. Only the author case gets an author line; the others find
    // the item by its own columns.
    fixture->store(QStringLiteral("r-108"), QStringLiteral("Hose Lays"),
                   QStringLiteral("Fire Rescue"), 2004,
                   author.isEmpty() ? QStringList{} : QStringList{author});
    const Listed listed = listedBy(option, typed, column);
    // Checks that the item is among those found, not that it is alone: "smith, j" also finds R-100
    // and R-104.
    QVERIFY(listed.values.contains(value));
    QVERIFY(listed.references.contains(QStringLiteral("r-108")));
}

void LibrarySearchTest::everyOptionRowsInOrder_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("typed");
    // The grid's rows as shown, its columns joined by "|"; rows that tie on the first column
    // (the ordered one) are written sorted, since they may come in any order among them.
    QTest::addColumn<QStringList>("rows");
    // Eight rows, one per item. An item without a journal shows an empty cell between the bars, as
    // in "500 TIPS||R-102".
    QTest::newRow("title, nothing typed") << "Title"
                                          << ""
                                          << QStringList{"50% RULE|NFPA JOURNAL|R-101",
                                                         "500 TIPS||R-102",
                                                         "50_50 GUIDE||R-103",
                                                         "HOSE TESTING|FIRE ENGINEERING|R-106",
                                                         "LADDERS|NFPA JOURNAL|R-107",
                                                         "PUMP MANUAL|FIRE ENGINEERING|R-100",
                                                         "WILDLAND||R-105",
                                                         "ZEBRA||R-104"};
    QTest::newRow("title, typed") << "Title"
                                  << "5"
                                  << QStringList{"50% RULE|NFPA JOURNAL|R-101", "500 TIPS||R-102",
                                                 "50_50 GUIDE||R-103"};
    // Lines without a name (no author, a code the list lacks, a code without a name) first.
    QTest::newRow("author, nothing typed") << "Author"
                                           << "" << QStringList{"|50_50 GUIDE|R-103",
                                                                "|HOSE TESTING|R-106",
                                                                "|WILDLAND|R-105",
                                                                "JONES, BOB|500 TIPS|R-102",
                                                                "JONES, BOB|LADDERS|R-107",
                                                                "JONES, BOB|LADDERS|R-107",
                                                                "SMALL, ANN|50% RULE|R-101",
                                                                "SMALL, ANN|LADDERS|R-107",
                                                                "SMALL, ANN|LADDERS|R-107",
                                                                "SMALL, ANN|ZEBRA|R-104",
                                                                "SMITH, JOHN|PUMP MANUAL|R-100",
                                                                "SMITH, JOHN|PUMP MANUAL|R-100",
                                                                "SMITH, JOHN|ZEBRA|R-104"};
    // With text typed, the lines without a name drop out, while LADDERS still comes twice for
    // SMALL, ANN, once for each publisher.
    QTest::newRow("author, typed")
        << "Author"
        << "SM" << QStringList{"SMALL, ANN|50% RULE|R-101",     "SMALL, ANN|LADDERS|R-107",
                               "SMALL, ANN|LADDERS|R-107",      "SMALL, ANN|ZEBRA|R-104",
                               "SMITH, JOHN|PUMP MANUAL|R-100", "SMITH, JOHN|PUMP MANUAL|R-100",
                               "SMITH, JOHN|ZEBRA|R-104"};
    // The third column is the category's name. It is empty for HOSE TESTING, which has no
    // category, and for WILDLAND, whose code C9 the list lacks.
    QTest::newRow("journal, nothing typed")
        << "Journal"
        << ""
        << QStringList{"|500 TIPS||R-102",
                       "|50_50 GUIDE||R-103",
                       "|WILDLAND||R-105",
                       "|ZEBRA||R-104",
                       "FIRE ENGINEERING|HOSE TESTING||R-106",
                       "FIRE ENGINEERING|PUMP MANUAL|FIRE CODES AND STANDARDS|R-100",
                       "NFPA JOURNAL|50% RULE|TRAINING|R-101",
                       "NFPA JOURNAL|LADDERS|FIRE CODES AND STANDARDS|R-107"};
    QTest::newRow("journal, typed")
        << "Journal"
        << "F"
        << QStringList{"FIRE ENGINEERING|HOSE TESTING||R-106",
                       "FIRE ENGINEERING|PUMP MANUAL|FIRE CODES AND STANDARDS|R-100"};
    // Thirteen rows: five without a publisher name, four for IFSTA and four for NFPA. WILDLAND is
    // among the first five although it has a publisher line, because P9 has no name, and LADDERS
    // appears under each publisher once per author.
    QTest::newRow("publisher, nothing typed") << "Publisher"
                                              << ""
                                              << QStringList{"|500 TIPS|JONES, BOB|R-102",
                                                             "|50_50 GUIDE||R-103",
                                                             "|WILDLAND||R-105",
                                                             "|ZEBRA|SMALL, ANN|R-104",
                                                             "|ZEBRA|SMITH, JOHN|R-104",
                                                             "IFSTA|HOSE TESTING||R-106",
                                                             "IFSTA|LADDERS|JONES, BOB|R-107",
                                                             "IFSTA|LADDERS|SMALL, ANN|R-107",
                                                             "IFSTA|PUMP MANUAL|SMITH, JOHN|R-100",
                                                             "NFPA|50% RULE|SMALL, ANN|R-101",
                                                             "NFPA|LADDERS|JONES, BOB|R-107",
                                                             "NFPA|LADDERS|SMALL, ANN|R-107",
                                                             "NFPA|PUMP MANUAL|SMITH, JOHN|R-100"};
    QTest::newRow("publisher, typed")
        << "Publisher"
        << "IF"
        << QStringList{"IFSTA|HOSE TESTING||R-106", "IFSTA|LADDERS|JONES, BOB|R-107",
                       "IFSTA|LADDERS|SMALL, ANN|R-107", "IFSTA|PUMP MANUAL|SMITH, JOHN|R-100"};
    // WILDLAND stands with the items that have no category at all, since its code C9 has no name
    // to order by.
    QTest::newRow("category, nothing typed")
        << "Category"
        << ""
        << QStringList{"|500 TIPS||R-102",
                       "|50_50 GUIDE||R-103",
                       "|HOSE TESTING|FIRE ENGINEERING|R-106",
                       "|WILDLAND||R-105",
                       "|ZEBRA||R-104",
                       "FIRE CODES AND STANDARDS|LADDERS|NFPA JOURNAL|R-107",
                       "FIRE CODES AND STANDARDS|PUMP MANUAL|FIRE ENGINEERING|R-100",
                       "TRAINING|50% RULE|NFPA JOURNAL|R-101"};
    QTest::newRow("category, typed") << "Category"
                                     << "T" << QStringList{"TRAINING|50% RULE|NFPA JOURNAL|R-101"};
    QTest::newRow("reference, nothing typed") << "Reference Number"
                                              << ""
                                              << QStringList{"R-100|PUMP MANUAL|FIRE ENGINEERING",
                                                             "R-101|50% RULE|NFPA JOURNAL",
                                                             "R-102|500 TIPS|",
                                                             "R-103|50_50 GUIDE|",
                                                             "R-104|ZEBRA|",
                                                             "R-105|WILDLAND|",
                                                             "R-106|HOSE TESTING|FIRE ENGINEERING",
                                                             "R-107|LADDERS|NFPA JOURNAL"};
    QTest::newRow("reference, typed") << "Reference Number"
                                      << "R-105" << QStringList{"R-105|WILDLAND|"};
    // Items without a number come first. The two items with 628.9 tie, so they are written here in
    // sorted order.
    QTest::newRow("dewey, nothing typed")
        << "Dewey Decimal"
        << ""
        << QStringList{"|500 TIPS|R-102|",
                       "|50_50 GUIDE|R-103|",
                       "|LADDERS|R-107|NFPA JOURNAL",
                       "|WILDLAND|R-105|",
                       "|ZEBRA|R-104|",
                       "363.37|50% RULE|R-101|NFPA JOURNAL",
                       "628.9|HOSE TESTING|R-106|FIRE ENGINEERING",
                       "628.9|PUMP MANUAL|R-100|FIRE ENGINEERING"};
    QTest::newRow("dewey, typed") << "Dewey Decimal"
                                  << "6"
                                  << QStringList{"628.9|HOSE TESTING|R-106|FIRE ENGINEERING",
                                                 "628.9|PUMP MANUAL|R-100|FIRE ENGINEERING"};
    // An ISBN is kept as text with its hyphens, so "0-87765-1" and "0-87765-2" come before
    // "1-879-2".
    QTest::newRow("isbn, nothing typed")
        << "ISBN"
        << ""
        << QStringList{"|50% RULE|R-101|NFPA JOURNAL",
                       "|50_50 GUIDE|R-103|",
                       "|HOSE TESTING|R-106|FIRE ENGINEERING",
                       "|WILDLAND|R-105|",
                       "|ZEBRA|R-104|",
                       "0-87765-1|PUMP MANUAL|R-100|FIRE ENGINEERING",
                       "0-87765-2|LADDERS|R-107|NFPA JOURNAL",
                       "1-879-2|500 TIPS|R-102|"};
    QTest::newRow("isbn, typed") << "ISBN"
                                 << "0-"
                                 << QStringList{"0-87765-1|PUMP MANUAL|R-100|FIRE ENGINEERING",
                                                "0-87765-2|LADDERS|R-107|NFPA JOURNAL"};
    // ZEBRA was stored without a year and comes first. The pairs of 1999 and 2001 tie and are
    // written sorted.
    QTest::newRow("year, nothing typed") << "Year"
                                         << ""
                                         << QStringList{"|ZEBRA||R-104",
                                                        "1985|50% RULE|NFPA JOURNAL|R-101",
                                                        "1990|50_50 GUIDE||R-103",
                                                        "1999|HOSE TESTING|FIRE ENGINEERING|R-106",
                                                        "1999|PUMP MANUAL|FIRE ENGINEERING|R-100",
                                                        "2001|500 TIPS||R-102",
                                                        "2001|LADDERS|NFPA JOURNAL|R-107",
                                                        "2010|WILDLAND||R-105"};
    QTest::newRow("year, typed") << "Year"
                                 << "20"
                                 << QStringList{"2001|500 TIPS||R-102",
                                                "2001|LADDERS|NFPA JOURNAL|R-107",
                                                "2010|WILDLAND||R-105"};
}

void LibrarySearchTest::everyOptionRowsInOrder()
{
    QFETCH(QString, option);
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    // The edge items must be in place before the window opens, or its first list would lack them.
    addEdgeItems();

    TfmLibrarySearch dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* options = dialog.findChild<QComboBox*>(QStringLiteral("cbSearchOption"));
    const int chosen = options->findText(option);
    // The index does double duty: it selects the entry in the box and, further down, picks the
    // grid's columns. A missing option would give -1, so the test stops here.
    QVERIFY(chosen >= 0);
    options->setCurrentIndex(chosen);
    emit options->activated(chosen);
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("edSearch")), typed);
    PagedQueryResult& result = dialog.CurrentResult();
    while (result.canFetchMore({}))
        result.fetchMore({});
    // The columns come from the statement class and not from the test, so a change to a grid's
    // columns or their order shows up as a difference in the rows.
    const QList<LibrarySearchStatement::GridColumn> columns =
        LibrarySearchStatement::Columns(chosen);
    QStringList shown;
    for (int row = 0; row < result.rowCount(); ++row) {
        QStringList cells;
        // A column without a value becomes an empty cell, so each row keeps the same number of
        // bars.
        for (const LibrarySearchStatement::GridColumn& column : columns)
            cells << result.value(row, QLatin1String(column.column)).toString().trimmed();
        shown << cells.join(QLatin1Char('|'));
    }
    // Only the rows shown are sorted within their ties; the expected rows must already be written
    // that way, or a correct result would fail.
    QCOMPARE(tiesSorted(shown), rows);
}

void LibrarySearchTest::nameOrderFollowsChanges_data()
{
    // What the library window, the code lists' editor or another workstation stores.
    QTest::addColumn<QStringList>("changes");
    // The starting point: the views must agree before a change can be blamed for a difference.
    QTest::newRow("nothing changed") << QStringList{};
    // The new name moves the lines of A1 from the end of the names to their beginning, though no
    // author line was touched.
    QTest::newRow("author renamed in its list")
        << QStringList{"UPDATE FIRECODES SET DESCRIPTION = 'ADAMS, JOHN' WHERE TITLE_ID = 53 AND "
                       "CODE = 'A1'"};
    // R-105 already uses A9 and P9, so its lines gain names and must leave the group without a
    // name.
    QTest::newRow("missing author added to the list, publisher too")
        << QStringList{"INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (53, 'A9', "
                       "'BAKER, AL')",
                       "INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (55, 'P9', "
                       "'ZED PRESS')"};
    // The author lines stay but lose their name. This reaches R-101, R-104 and R-107, which must
    // move to the lines without a name and not disappear.
    QTest::newRow("author removed from the list")
        << QStringList{"DELETE FROM FIRECODES WHERE TITLE_ID = 53 AND CODE = 'A2'"};
    // List 54 holds the categories, so an author's line with code A1 must keep its place when a
    // category with the same code is added or renamed.
    QTest::newRow("same code in another list renamed")
        << QStringList{"INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) VALUES (54, 'A1', "
                       "'AARDVARKS')",
                       "UPDATE FIRECODES SET DESCRIPTION = 'AAA' WHERE TITLE_ID = 54 AND CODE = "
                       "'A1'"};
    // R-102 has to stay in the list, now as an item without an author.
    QTest::newRow("item's only author line deleted")
        << QStringList{"DELETE FROM LIBRARY_AUTHOR WHERE AUTHOR_CODE = 'A3' AND PUBLICATION_ID = "
                       "(SELECT PUBLICATION_ID FROM LIBRARY_PUBLICATIONS WHERE REFERENCE_NO = "
                       "'R-102')"};
    // The reverse case: the row that stood for R-103 without an author must give way to the one
    // with a name. Key 900 is set by hand and not drawn.
    QTest::newRow("author added to an item without authors")
        << QStringList{"INSERT INTO LIBRARY_AUTHOR (AUTHOR_ID, PUBLICATION_ID, AUTHOR_CODE) "
                       "SELECT 900, PUBLICATION_ID, 'A3' FROM LIBRARY_PUBLICATIONS WHERE "
                       "REFERENCE_NO = 'R-103'"};
    // R-104 has both authors, so both statements change it: one of its lines ends under A3 and the
    // other without a code.
    QTest::newRow("author line given another code, then no code")
        << QStringList{"UPDATE LIBRARY_AUTHOR SET AUTHOR_CODE = 'A3' WHERE AUTHOR_CODE = 'A1'",
                       "UPDATE LIBRARY_AUTHOR SET AUTHOR_CODE = NULL WHERE AUTHOR_CODE = 'A2'"};
    // Two items change with one statement: R-102 loses its only author line and R-103 gets its
    // first.
    QTest::newRow("author line moved to another item")
        << QStringList{"UPDATE LIBRARY_AUTHOR SET PUBLICATION_ID = (SELECT PUBLICATION_ID FROM "
                       "LIBRARY_PUBLICATIONS WHERE REFERENCE_NO = 'R-103') WHERE AUTHOR_CODE = "
                       "'A3' AND PUBLICATION_ID = (SELECT PUBLICATION_ID FROM "
                       "LIBRARY_PUBLICATIONS WHERE REFERENCE_NO = 'R-102')"};
    // R-106 loses its only publisher while R-100 and R-107 keep P1, and R-104 gets its first
    // publisher line, which counts for both of its authors.
    QTest::newRow("publisher lines deleted and added")
        << QStringList{"DELETE FROM LIBRARY_PUBLISHER WHERE PUBLISHER_CODE = 'P2'",
                       "INSERT INTO LIBRARY_PUBLISHER (PUBLISHER_ID, PUBLICATION_ID, "
                       "PUBLISHER_CODE) SELECT 900, PUBLICATION_ID, 'P2' FROM "
                       "LIBRARY_PUBLICATIONS WHERE REFERENCE_NO = 'R-104'"};
    // Covers three ways an item can move: another code for R-100, no code for R-101, and a new
    // name for the category that R-107 keeps.
    QTest::newRow("categories changed and renamed")
        << QStringList{"UPDATE LIBRARY_PUBLICATIONS SET CATEGORY_NO = 'C2' WHERE REFERENCE_NO = "
                       "'R-100'",
                       "UPDATE LIBRARY_PUBLICATIONS SET CATEGORY_NO = NULL WHERE REFERENCE_NO = "
                       "'R-101'",
                       "UPDATE FIRECODES SET DESCRIPTION = 'ARSON' WHERE TITLE_ID = 54 AND CODE "
                       "= 'C1'"};
    // One item with author and publisher lines and one with neither; the rows of both must leave
    // the ordered views.
    QTest::newRow("items deleted")
        << QStringList{"DELETE FROM LIBRARY_PUBLICATIONS WHERE REFERENCE_NO IN ('R-100', "
                       "'R-103')"};
    // The new item has no author and no publisher line, yet it must appear once in each ordered
    // view.
    QTest::newRow("item added") << QStringList{
        "INSERT INTO LIBRARY_PUBLICATIONS (PUBLICATION_ID, REFERENCE_NO, TITLE, CATEGORY_NO) "
        "VALUES (900, 'R-900', 'NEW', 'C2')"};
    // Changes the heading of the list and none of its codes, so the order of the names must stay
    // as it was.
    QTest::newRow("list renamed") << QStringList{
        "UPDATE FIRECODEHEADING SET TITLE = 'OLD AUTHORS' WHERE TITLE_ID = 53"};
}

void LibrarySearchTest::nameOrderFollowsChanges()
{
    QFETCH(QStringList, changes);
    addEdgeItems();
    // Run one after the other in the order given, since some rows build on an earlier change, such
    // as renaming a code just inserted.
    for (const QString& change : changes)
        tdb->exec(change);
    QCOMPARE(nameOrderMismatches(), QStringList{});
}

// Each name-ordered view gives the rows of the view it reads for, in the same order; the
// views that do not, with what each gave.
QStringList LibrarySearchTest::nameOrderMismatches()
{
    const QString lines = QStringLiteral("AUTHOR_CODE, PUBLISHER_CODE, PUBLISHER_NAME, "
                                         "AUTHOR_NAME, CATEGORY, REFERENCE_NO, TITLE");
    // Each entry names the ordered view, the view whose rows it must give, and the column both are
    // ordered by.
    const struct {
        const char* view;
        const char* of;
        const char* column;
    } orders[] = {{"LIBRARY_BY_AUTHOR_VIEW", "LIBRARY_FULL_VIEW", "AUTHOR_NAME"},
                  {"LIBRARY_BY_PUBLISHER_VIEW", "LIBRARY_FULL_VIEW", "PUBLISHER_NAME"},
                  {"LIBRARY_BY_CATEGORY_VIEW", "LIBRARY_PUBLICATIONS_VIEW", "CATEGORY"}};
    QStringList mismatches;
    for (const auto& order : orders) {
        const QString column = QLatin1String(order.column);
        // The category view is compared with a source that has one row per item, so the author and
        // publisher columns are asked for only where the source is the full view.
        const QString columns = QLatin1String(order.of) == QLatin1String("LIBRARY_FULL_VIEW")
                                    ? lines
                                    : QStringLiteral("CATEGORY_NO, REFERENCE_NO, TITLE");
        // Reads both views with the same statement. ORDER BY 1 orders by the first selected
        // column, and tiesSorted then splits rows by that same column, so the two must agree.
        const auto read = [&](const char* view) {
            return tiesSorted(
                test::rowsAsText(tdb->db(), QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY 1")
                                                .arg(column, columns, QLatin1String(view))));
        };
        const QStringList expected = read(order.of);
        const QStringList given = read(order.view);
        // An empty source counts as a mismatch too, since two empty lists would otherwise agree
        // without testing anything.
        if (given != expected || expected.isEmpty())
            mismatches << QLatin1String(order.view) + QStringLiteral(": ") +
                              given.join(QStringLiteral("; ")) + QStringLiteral(" instead of ") +
                              expected.join(QStringLiteral("; "));
    }
    return mismatches;
}

void LibrarySearchTest::twoWorkstationsChangingOneItem_data()
{
    // Two workstations change the lines of one item at once: the second meets the first's
    // change and is refused until the first is stored; retried, it is stored too.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The item is looked up inside the statement because Qt Test runs a _data function before
    // init, when the items and their ids do not exist yet. The inner %1 takes the reference first,
    // and the finished text then fills the %1 of each statement.
    const QString item = QStringLiteral("(SELECT PUBLICATION_ID FROM LIBRARY_PUBLICATIONS WHERE "
                                        "REFERENCE_NO = '%1')");
    // The two statements delete different author lines, so what they have in common is the item
    // and not a line.
    QTest::newRow("each deletes one of its two authors")
        << QStringLiteral("DELETE FROM LIBRARY_AUTHOR WHERE AUTHOR_CODE = 'A1' AND "
                          "PUBLICATION_ID = %1")
               .arg(item.arg(QLatin1String("R-104")))
        << QStringLiteral("DELETE FROM LIBRARY_AUTHOR WHERE AUTHOR_CODE = 'A2' AND "
                          "PUBLICATION_ID = %1")
               .arg(item.arg(QLatin1String("R-104")));
    // R-102 has one author: the first change takes the item's last line while the second puts in
    // another.
    QTest::newRow("one deletes its only author, the other adds one")
        << QStringLiteral("DELETE FROM LIBRARY_AUTHOR WHERE PUBLICATION_ID = %1")
               .arg(item.arg(QLatin1String("R-102")))
        << QStringLiteral("INSERT INTO LIBRARY_AUTHOR (AUTHOR_ID, PUBLICATION_ID, AUTHOR_CODE) "
                          "VALUES (901, %1, 'A1')")
               .arg(item.arg(QLatin1String("R-102")));
    // R-103 starts without a publisher. The two lines have keys of their own, 901 and 902, so a
    // duplicate key cannot be the reason for the refusal.
    QTest::newRow("both add a first publisher")
        << QStringLiteral("INSERT INTO LIBRARY_PUBLISHER (PUBLISHER_ID, PUBLICATION_ID, "
                          "PUBLISHER_CODE) VALUES (901, %1, 'P1')")
               .arg(item.arg(QLatin1String("R-103")))
        << QStringLiteral("INSERT INTO LIBRARY_PUBLISHER (PUBLISHER_ID, PUBLICATION_ID, "
                          "PUBLISHER_CODE) VALUES (902, %1, 'P2')")
               .arg(item.arg(QLatin1String("R-103")));
}

void LibrarySearchTest::twoWorkstationsChangingOneItem()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    Database& mine = tdb->db();
    // A second connection to the same database plays the other workstation; a transaction can only
    // conflict with that of another.
    const std::unique_ptr<Database> other = tdb->attachAgain(QStringLiteral("OTHER"), 1);
    {
        // Stays open and uncommitted while the second change is tried; committing it earlier would
        // leave nothing to meet.
        Transaction holding(mine);
        Query(mine.name(), first).execSql();
        try {
            Transaction theirs(*other);
            Query(other->name(), second).execSql();
            theirs.commit();
            // Reached only if the second change and its commit both went through, which would mean
            // that the two did not see each other.
            QFAIL("the second change did not meet the first");
        } catch (const DatabaseError& e) {
            // Another database error, such as a mistake in the statement, would also land here, so
            // the kind of error is checked and not only that one occurred.
            QVERIFY2(e.isLockConflict(), qPrintable(e.message()));
        }
        holding.commit();
    }
    // The views are checked with only the first change stored, and again once the second has been
    // repeated. The repeat must succeed now that nothing holds the item.
    QCOMPARE(nameOrderMismatches(), QStringList{});
    test::execOn(*other, second);
    QCOMPARE(nameOrderMismatches(), QStringList{});
}

void LibrarySearchTest::selectGivesTheItem()
{
    TfmLibrarySearch dialog;
    // Set up before exec(), which does not return until the dialog closes; the steps run while it
    // is open.
    ModalDriver::onNextModal([](QWidget* search) {
        auto* options = search->findChild<QComboBox*>(QStringLiteral("cbSearchOption"));
        const int chosen = options->findText(QStringLiteral("Year"));
        options->setCurrentIndex(chosen);
        emit options->activated(chosen);
        // Of the common items only R-102, from 2001, has a year beginning with "200", so there is
        // one row that Select can hand back.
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
    // An empty column name means that no field is set, so this is a new item just as
    // NewPublication leaves it.
    QTest::newRow("nothing") << "" << QVariant() << false;
    QTest::newRow("reference") << "REFERENCE_NO" << QVariant("R-1") << true;
    // Blanks alone do not count as content.
    QTest::newRow("blank title") << "TITLE" << QVariant("   ") << false;
    QTest::newRow("summary") << "SUMMARY" << QVariant("About pumps") << true;
    QTest::newRow("year") << "PUBLISH_YEAR" << QVariant(1999) << true;
    QTest::newRow("pages") << "NUMBER_OF_PAGES" << QVariant(12) << true;
    QTest::newRow("checked out to") << "CHECKED_OUT_TO" << QVariant(7) << true;
    QTest::newRow("hold date") << "DATE_ON_HOLD" << QVariant(QDate(2020, 5, 1)) << true;
    // 30 December 1899 is day zero of dates kept as a count of days, and it is treated as no date.
    QTest::newRow("zero date") << "DATE_OF_PURCHASE" << QVariant(QDate(1899, 12, 30)) << false;
    QTest::newRow("only a price") << "PURCHASE_PRICE" << QVariant::fromValue(Decimal(1250, 2))
                                  << true;
    // A price of zero is treated like no price, although the field does hold a value.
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
    // The counts of items, author lines and publisher lines, "5/5/3" for the common items, kept
    // for the comparison at the end.
    const QString before = fixture->counts();
    {
        TdmLibrary library;
        library.NewPublication();
        if (!column.isEmpty())
            field(library.tqLibraryPublications, column.toLatin1().constData()).setValue(value);
        QCOMPARE(library.HasContent(), content);
        // Save is called only in the cases without content. The others are left unsaved, so none
        // of the cases may add a row.
        if (!content) {
            // Nothing worth keeping: the save drops the new item.
            QVERIFY(library.Save());
            QVERIFY(library.tqLibraryPublications.isEmpty());
        }
        // A stored item always has content.
        library.LocatePublication(ids.value(QStringLiteral("R-103")));
        QVERIFY(library.HasContent());
    }
    // Compared after the library has gone out of scope, so a row written while it was being closed
    // would be counted too.
    QCOMPARE(fixture->counts(), before);
}

FIRE_TEST_MAIN(LibrarySearchTest)
#include "tst_librarysearch.moc"
