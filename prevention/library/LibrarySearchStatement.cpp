#include "prevention/library/LibrarySearchStatement.h"

#include "platform/data/LikePattern.h"

#include <iterator>

namespace fire {

namespace {

const char* const librarySearchItems = "SELECT * FROM LIBRARY_PUBLICATIONS_VIEW";
// The rows of the view of one row per item, author and publisher, in author name order and in
// publisher name order, and the items in category name order: their first page, with a name
// typed or not, comes from an index.
const char* const librarySearchByAuthor = "SELECT * FROM LIBRARY_BY_AUTHOR_VIEW";
const char* const librarySearchByPublisher = "SELECT * FROM LIBRARY_BY_PUBLISHER_VIEW";
const char* const librarySearchByCategory = "SELECT * FROM LIBRARY_BY_CATEGORY_VIEW";

using Column = LibrarySearchStatement::GridColumn;

struct LibrarySearchOption {
    const char* caption;
    const char* column;
    // The longest text the column holds, as typed.
    int size;
    const char* source;
    bool number;
    QList<Column> grid;
};

// clang-format off
const LibrarySearchOption librarySearchOptions[] = {
    {"Title", "TITLE", 50, librarySearchItems, false,
     {{"TITLE", "Title", 40}, {"JOURNAL", "Journal", 38}, {"REFERENCE_NO", "Reference", 10}}},
    {"Author", "AUTHOR_NAME", 100, librarySearchByAuthor, false,
     {{"AUTHOR_NAME", "Author", 39}, {"TITLE", "Title", 39}, {"REFERENCE_NO", "Reference", 10}}},
    {"Journal", "JOURNAL", 50, librarySearchItems, false,
     {{"JOURNAL", "Journal", 20}, {"TITLE", "Title", 23}, {"CATEGORY", "Category", 30},
      {"REFERENCE_NO", "Reference", 15}}},
    {"Publisher", "PUBLISHER_NAME", 100, librarySearchByPublisher, false,
     {{"PUBLISHER_NAME", "Publisher", 25}, {"TITLE", "Title", 27}, {"AUTHOR_NAME", "Author", 26},
      {"REFERENCE_NO", "Reference", 10}}},
    {"Category", "CATEGORY", 100, librarySearchByCategory, false,
     {{"CATEGORY", "Category", 25}, {"TITLE", "Title", 24}, {"JOURNAL", "Journal", 24},
      {"REFERENCE_NO", "Reference", 15}}},
    {"Reference Number", "REFERENCE_NO", 20, librarySearchItems, false,
     {{"REFERENCE_NO", "Reference", 10}, {"TITLE", "Title", 40}, {"JOURNAL", "Journal", 39}}},
    {"Dewey Decimal", "DEWEY_DECIMAL", 20, librarySearchItems, false,
     {{"DEWEY_DECIMAL", "Dewey Decimal", 20}, {"TITLE", "Title", 27},
      {"REFERENCE_NO", "Reference", 15}, {"JOURNAL", "Journal", 26}}},
    {"ISBN", "ISBN", 20, librarySearchItems, false,
     {{"ISBN", "ISBN", 20}, {"TITLE", "Title", 29}, {"REFERENCE_NO", "Reference", 10},
      {"JOURNAL", "Journal", 29}}},
    {"Year", "PUBLISH_YEAR", 11, librarySearchItems, true,
     {{"PUBLISH_YEAR", "Year", 10}, {"TITLE", "Title", 35}, {"JOURNAL", "Journal", 33},
      {"REFERENCE_NO", "Reference", 10}}},
};
// clang-format on

bool librarySearchChosen(int option)
{
    return option >= 0 && option < static_cast<int>(std::size(librarySearchOptions));
}

} // namespace

int LibrarySearchStatement::OptionCount()
{
    return static_cast<int>(std::size(librarySearchOptions));
}

QStringList LibrarySearchStatement::OptionCaptions()
{
    QStringList captions;
    for (const LibrarySearchOption& option : librarySearchOptions)
        captions << QString::fromLatin1(option.caption);
    return captions;
}

int LibrarySearchStatement::MaxTyped(int option)
{
    return librarySearchOptions[librarySearchChosen(option) ? option : Title].size;
}

QList<LibrarySearchStatement::GridColumn> LibrarySearchStatement::Columns(int option)
{
    return librarySearchOptions[librarySearchChosen(option) ? option : Title].grid;
}

LibrarySearchStatement LibrarySearchStatement::Build(int option, const QString& text)
{
    LibrarySearchStatement statement;
    if (!librarySearchChosen(option)) {
        statement.sql = QString::fromLatin1(librarySearchItems);
        return statement;
    }
    const LibrarySearchOption& searched = librarySearchOptions[option];
    statement.sql = QString::fromLatin1(searched.source);
    const QString column = QString::fromLatin1(searched.column);
    // Longer than the column holds, the text matches nothing; the box takes no more.
    if (!text.isEmpty() && text.size() <= searched.size) {
        // The year is compared as its text. Names and numbers are found whatever the case
        // they were typed or kept in: STARTING WITH lets the index computed by the column in
        // capitals find the rows, the LIKE holds the match to exactly what was typed.
        const QString compared =
            searched.number ? QStringLiteral("CAST(%1 AS VARCHAR(11))").arg(column) : column;
        statement.sql +=
            QStringLiteral(" WHERE ") +
            (searched.number
                 ? LikePattern::condition(compared, QStringLiteral("PATTERN"), searched.size)
                 : LikePattern::conditionAnyCase(compared, QStringLiteral("PATTERN"),
                                                 searched.size));
        statement.params.append({QStringLiteral("PATTERN"), LikePattern::beginsWith(text)});
        if (!searched.number) {
            statement.sql +=
                QStringLiteral(" AND ") +
                LikePattern::beginsWithAnyCase(column, QStringLiteral("PREFIX"), searched.size);
            statement.params.append({QStringLiteral("PREFIX"), text});
        }
    }
    statement.sql += QStringLiteral(" ORDER BY ") + column;
    return statement;
}

} // namespace fire
