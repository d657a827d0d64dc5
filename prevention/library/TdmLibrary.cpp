/*
 * Holds one library item, with its author and publisher lines, as cached edits and stores or
 * deletes them together. The item is opened by key, or with key 0 and an appended row for a new
 * one, and openDetails then points the two line queries at the item's key. Before a check,
 * writeEdits brings in what the controls still hold; HasContent and the reference checks judge the
 * result, and Save passes the queries to IncidentSave::WriteGroups. A stored item is deleted
 * through the record kept in publicationShown_, an unstored one through cached removals. Nearly
 * every method relies on the item being opened before its lines.
 */
#include "prevention/library/TdmLibrary.h"

#include "core/util/MoneyColumns.h"
#include "core/util/TextHelpers.h"
#include "incidents/data/IncidentSave.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Decimal.h"
#include "platform/data/Field.h"
#include "platform/data/RecordKind.h"
#include "platform/ui/Messages.h"

#include <QDate>
#include <QDateTime>

namespace fire {

// The constructor does not set it: TLibraryManager::Execute points it at its module and clears it
// on the way out, so it is null at other times.
TdmLibrary* dmLibrary = nullptr;

namespace {

const char* const libraryBlankReference = "Reference Number can not be blank";
const char* const libraryTakenReference = "Reference Number Already Exists";
const char* const librarySaveFailure = "The library item could not be saved.";
const char* const libraryDeleteFailure = "The library item could not be deleted.";

// What a new item counts as entered, in the order it is looked at.
const char* const libraryTextContent[] = {"REFERENCE_NO", "ISBN",    "DEWEY_DECIMAL", "CATEGORY_NO",
                                          "TITLE",        "JOURNAL", "PUBLISH_YEAR",  "SUMMARY"};
// These count only when they are not 0, because a new item already starts with 0 in CHECKED_OUT_TO
// and ON_HOLD_FOR. BOOK_DONATED is left out of the lists for the same reason: it starts as "N".
const char* const libraryNumberContent[] = {"PUBLISH_YEAR", "VOLUME", "NUMBER_OF_PAGES",
                                            "CHECKED_OUT_TO", "ON_HOLD_FOR"};
// Judged by DateEmpty, so a zero date counts as nothing entered.
const char* const libraryDateContent[] = {"DATE_CHECKED_OUT", "DATE_ON_HOLD", "DATE_OF_PURCHASE"};

// An edit buffer counts only once it is modified; rows already posted to the cache count through
// updatesPending. The open test comes first so that a closed query simply has nothing pending.
bool libraryEditsPending(const Query& query)
{
    return query.isOpen() && ((query.isEditing() && query.modified()) || query.updatesPending());
}

// An author or publisher line left without its code names nobody: it is not stored.
void dropBlankLines(Query& lines, const char* code)
{
    if (!lines.isOpen())
        return;
    // The line being typed is posted first, so the loop below sees it as a row like the others.
    if (lines.isEditing())
        lines.post();
    // Goes from the last row to the first because a removal moves the later rows up. With rows 0,
    // 1 and 2 and row 1 blank, removing it turns row 2 into row 1, which has been looked at
    // already, and row 0 keeps its number.
    for (int row = lines.recordCount() - 1; row >= 0; --row) {
        lines.setRecNo(row);
        if (trimmedText(lines, code).isEmpty())
            lines.remove();
    }
}

// Empties the query through its cache; the database changes only when the groups are written. A
// half-typed line is cancelled first, then the first row is removed until none is left.
void removeEveryRow(Query& query)
{
    openIfClosed(query);
    if (query.isEditing())
        query.cancel();
    while (!query.isEmpty()) {
        query.first();
        query.remove();
    }
}

// The record is keyed by a single value named ID, matched to PUBLICATION_ID. The constructor, Save
// and DeletePublication all pass the key under that name.
const RecordKind publicationWithRows("library publication with its rows", {QStringLiteral("ID")},
                                     RecordKind::rowWithCascades("LIBRARY_PUBLICATIONS",
                                                                 "PUBLICATION_ID", "ID"));

} // namespace

// Each data source takes the address of a query declared before it in the class, so the query is
// already built; keep that order of members. The rest describes the queries, their write
// statements and their defaults.
TdmLibrary::TdmLibrary(QObject* parent)
    : QObject(parent), dsLibraryPublications(&tqLibraryPublications), dsLibAuthor(&tqLibAuthor),
      dsLibPublisher(&tqLibPublisher)
{
    setObjectName(QStringLiteral("dmLibrary"));
    defineCodeLists({{&tqAuthor, "tqAuthor", "FCLIBRARYAUTHORS"},
                     {&tqPublisher, "tqPublisher", "FCLIBRARYPUBLISHERS"},
                     {&tqCategory, "tqCategory", "FCLIBRARYCATEGORY"}},
                    "DESCRIPTION");

    define(tqLibraryPublications, fireDatabase, "tqLibraryPublications",
           QStringLiteral("SELECT * FROM LIBRARY_PUBLICATIONS_VIEW WHERE PUBLICATION_ID = :id"),
           true);
    // The query reads LIBRARY_PUBLICATIONS_VIEW, while this names the table, the key and the
    // columns for writing.
    usqlLibrary.describe(
        {QStringLiteral("LIBRARY_PUBLICATIONS"),
         {QStringLiteral("PUBLICATION_ID")},
         {QStringLiteral("REFERENCE_NO"), QStringLiteral("ISBN"), QStringLiteral("CATEGORY_NO"),
          QStringLiteral("TITLE"), QStringLiteral("DEWEY_DECIMAL"), QStringLiteral("JOURNAL"),
          QStringLiteral("PUBLISH_YEAR"), QStringLiteral("VOLUME"),
          QStringLiteral("NUMBER_OF_PAGES"), QStringLiteral("SUMMARY"),
          QStringLiteral("DATE_OF_PURCHASE"), QStringLiteral("PURCHASE_PRICE"),
          QStringLiteral("CHECKED_OUT_TO"), QStringLiteral("DATE_CHECKED_OUT"),
          QStringLiteral("ON_HOLD_FOR"), QStringLiteral("DATE_ON_HOLD"),
          QStringLiteral("BOOK_DONATED"), QStringLiteral("NAME_CHECKED_OUT"),
          QStringLiteral("NAME_ON_HOLD")}});
    editable(tqLibraryPublications, usqlLibrary);
    codeLookup(tqLibraryPublications, "CATEGORY_DESCRIPTION", "CATEGORY_NO", tqCategory);
    tqLibraryPublications.afterOpen = [](DataSet& item) { MoneyColumns::mark(item); };
    // The key is fetched when the item is appended, not when it is saved, so that author and
    // publisher lines can refer to an item that is still unstored.
    tqLibraryPublications.onNewRecord = [](DataSet& item) {
        field(item, "PUBLICATION_ID").setValue(nextKey(fireDatabase, "GET_LIBRARY_ID"));
        field(item, "BOOK_DONATED").setValue(QStringLiteral("N"));
        field(item, "CHECKED_OUT_TO").setValue(0);
        field(item, "ON_HOLD_FOR").setValue(0);
    };

    define(tqLibAuthor, fireDatabase, "tqLibAuthor",
           QStringLiteral("SELECT * FROM LIBRARY_AUTHOR_VIEW WHERE PUBLICATION_ID = "
                          ":PUBLICATION_ID ORDER BY PUBLICATION_ID, AUTHOR_ID"),
           true);
    usqlLibAuthor.describe({QStringLiteral("LIBRARY_AUTHOR"),
                            {QStringLiteral("AUTHOR_ID")},
                            {QStringLiteral("PUBLICATION_ID"), QStringLiteral("AUTHOR_CODE")}});
    editable(tqLibAuthor, usqlLibAuthor);
    codeLookup(tqLibAuthor, "AUTHOR_NAME", "AUTHOR_CODE", tqAuthor);
    // The line takes the key of the item shown at that moment, so the item has to be open before a
    // line is appended.
    tqLibAuthor.onNewRecord = [this](DataSet& author) {
        field(author, "AUTHOR_ID").setValue(nextKey(fireDatabase, "GET_LIBRARY_AUTHOR_ID"));
        field(author, "PUBLICATION_ID").setValue(PublicationId());
    };
    tqLibAuthor.setDisplayLabels({{"AUTHOR_CODE", "Author"}});

    define(tqLibPublisher, fireDatabase, "tqLibPublisher",
           QStringLiteral("SELECT * FROM LIBRARY_PUBLISHER_VIEW WHERE PUBLICATION_ID = "
                          ":PUBLICATION_ID ORDER BY PUBLICATION_ID, PUBLISHER_ID"),
           true);
    usqlLibPublisher.describe(
        {QStringLiteral("LIBRARY_PUBLISHER"),
         {QStringLiteral("PUBLISHER_ID")},
         {QStringLiteral("PUBLICATION_ID"), QStringLiteral("PUBLISHER_CODE")}});
    editable(tqLibPublisher, usqlLibPublisher);
    codeLookup(tqLibPublisher, "PUBLISHER_NAME", "PUBLISHER_CODE", tqPublisher);
    tqLibPublisher.onNewRecord = [this](DataSet& publisher) {
        field(publisher, "PUBLISHER_ID")
            .setValue(nextKey(fireDatabase, "GET_LIBRARY_PUBLISHER_ID"));
        field(publisher, "PUBLICATION_ID").setValue(PublicationId());
    };
    tqLibPublisher.setDisplayLabels({{"PUBLISHER_CODE", "Publisher"}});
    publicationWithRows.describe(publicationShown_);
    // Reading along with the item's own opening gives DeletePublication a record of what the user
    // was shown to compare with.
    publicationShown_.readBeforeOpen(tqLibraryPublications, {QStringLiteral("ID")});

    define(tqPersonnel, fireDatabase, "tqPersonnel",
           QStringLiteral("SELECT * FROM PERSONNELNAME WHERE ID = :ID"));
    tqPersonnel.addCalculatedField(QStringLiteral("FULL_NAME"), FieldType::VarChar, 50);
    // Built from the three name parts, so PersonName can read it like a stored field.
    tqPersonnel.onCalcFields = [](DataSet& member) {
        field(member, "FULL_NAME")
            .setValue(FormatPersonName(text(member, "FIRST_NAME"), text(member, "MIDDLE_NAME"),
                                       text(member, "LAST_NAME")));
    };

    // The shown item's own key is left out, so saving it with its number unchanged finds no match.
    // One row is enough to prove that the number is taken.
    define(tqLibraryValidate, fireDatabase, "tqLibraryValidate",
           QStringLiteral("SELECT FIRST 1 PUBLICATION_ID FROM LIBRARY_PUBLICATIONS WHERE "
                          "REFERENCE_NO = :REFERENCE_NO AND PUBLICATION_ID <> :PUBLICATION_ID"));
}

// Changes not yet stored are dropped, not saved; whoever wants them kept must call Save before the
// module goes.
TdmLibrary::~TdmLibrary()
{
    CloseAll();
}

int TdmLibrary::PublicationId() const
{
    return integer(tqLibraryPublications, "PUBLICATION_ID");
}

// Opens the line queries for the shown item, but leaves one alone that is already open on the same
// key, so unsaved lines survive repeated calls of OpenAll. With item 12 shown and its lines open
// for 12 nothing happens; once item 15 is located, both queries are reopened with 15.
void TdmLibrary::openDetails()
{
    const int id = PublicationId();
    for (Query* details : {&tqLibAuthor, &tqLibPublisher}) {
        if (details->isOpen() &&
            details->paramByName(QStringLiteral("PUBLICATION_ID")).value() == id)
            continue;
        // Unstored lines of another item are never carried over.
        dropPendingChanges(*details);
        details->close();
        details->paramByName(QStringLiteral("PUBLICATION_ID")).setValue(id);
        details->open();
    }
}

// May be called at any time without losing edits, since queries already open stay as they are. The
// item comes before openDetails, which reads the key from it.
void TdmLibrary::OpenAll()
{
    for (Query* list : {&tqAuthor, &tqPublisher, &tqCategory})
        openIfClosed(*list);
    openIfClosed(tqLibraryPublications);
    openDetails();
}

void TdmLibrary::CloseAll()
{
    ClosePublication();
    for (Query* query : {&tqAuthor, &tqPublisher, &tqCategory}) {
        dropPendingChanges(*query);
        query->close();
    }
}

void TdmLibrary::ClosePublication()
{
    for (Query* query : {&tqLibPublisher, &tqLibAuthor, &tqLibraryPublications, &tqPersonnel,
                         &tqLibraryValidate}) {
        dropPendingChanges(*query);
        query->close();
    }
}

bool TdmLibrary::UpdatesPending() const
{
    return libraryEditsPending(tqLibraryPublications) || libraryEditsPending(tqLibAuthor) ||
           libraryEditsPending(tqLibPublisher);
}

// Brings what the bound controls still hold into the records, without posting them, so that the
// checks see what the user sees.
void TdmLibrary::writeEdits()
{
    for (Query* query : {&tqLibraryPublications, &tqLibAuthor, &tqLibPublisher})
        if (query->isOpen())
            query->updateRecord();
}

// A new item passes through two states: Insert while its row is still being typed, and Inserted
// once the row is posted to the cache but not yet written. Both have to be tested, or an item
// would stop being new at its first post.
bool TdmLibrary::IsNew() const
{
    return tqLibraryPublications.isOpen() &&
           (tqLibraryPublications.state() == DataSetState::Insert ||
            (!tqLibraryPublications.isEmpty() &&
             tqLibraryPublications.updateStatus() == UpdateStatus::Inserted));
}

bool TdmLibrary::DateEmpty(const QVariant& value)
{
    if (value.isNull())
        return true;
    const QDate zero(1899, 12, 30);
    // Only the day is compared, so 1899-12-30 08:15 is no date either.
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date() == zero;
    return value.toDate() == zero;
}

// A new item that holds only its key and defaults gives false; a title of one letter is enough for
// true. With the item query closed IsNew is false and the answer is therefore true, which is why
// Storable and CheckReference test for an open query first.
bool TdmLibrary::HasContent()
{
    if (!IsNew())
        return true;
    // Text typed but not yet in the record has to count as entered.
    writeEdits();
    const DataSet& item = tqLibraryPublications;
    for (const char* name : libraryTextContent)
        if (!trimmedText(item, name).isEmpty())
            return true;
    for (const char* name : libraryNumberContent)
        if (integer(item, name) != 0)
            return true;
    for (const char* name : libraryDateContent)
        if (!DateEmpty(field(item, name).value()))
            return true;
    const QVariant price = field(item, "PURCHASE_PRICE").value();
    // Compared as a decimal with four places, so a price of 0.0000 counts as nothing entered.
    return !price.isNull() && Decimal::fromVariant(price, 4) != Decimal(0, 4);
}

// The query is opened anew for each call, so it sees numbers stored by others since the last
// check. Blanks around the text are ignored: " A-17 " is looked up as "A-17".
bool TdmLibrary::ReferenceExists(const QString& text)
{
    tqLibraryValidate.close();
    tqLibraryValidate.paramByName(QStringLiteral("REFERENCE_NO")).setValue(text.trimmed());
    tqLibraryValidate.paramByName(QStringLiteral("PUBLICATION_ID")).setValue(PublicationId());
    tqLibraryValidate.open();
    const bool exists = !tqLibraryValidate.isEmpty();
    tqLibraryValidate.close();
    return exists;
}

// A number made of blanks alone counts as missing.
bool TdmLibrary::ReferenceGiven()
{
    writeEdits();
    if (!trimmedText(tqLibraryPublications, "REFERENCE_NO").isEmpty())
        return true;
    Messages::information(QString::fromLatin1(libraryBlankReference));
    return false;
}

// The silent form of the checks in Save: it shows no message, so it can run when the user merely
// leaves a grid.
bool TdmLibrary::Storable()
{
    if (!tqLibraryPublications.isOpen() || !HasContent())
        return false;
    const QString reference = trimmedText(tqLibraryPublications, "REFERENCE_NO");
    return !reference.isEmpty() && !ReferenceExists(reference);
}

QString TdmLibrary::PersonName(int id)
{
    tqPersonnel.close();
    tqPersonnel.paramByName(QStringLiteral("ID")).setValue(id);
    tqPersonnel.open();
    const QString name = text(tqPersonnel, "FULL_NAME");
    tqPersonnel.close();
    return name;
}

// True means the caller may go on, which includes the cases where there was nothing to write;
// false means the user has been told and the item stays in the window.
bool TdmLibrary::Save()
{
    OpenAll();
    writeEdits();
    if (!HasContent()) {
        CancelAll();
        return true;
    }
    // Comes before the reference check, so an older item without a number can be looked at and
    // left unchanged without a complaint.
    if (!UpdatesPending())
        return true;
    if (!ReferenceGiven())
        return false;
    if (ReferenceExists(text(tqLibraryPublications, "REFERENCE_NO"))) {
        Messages::information(QString::fromLatin1(libraryTakenReference));
        return false;
    }
    // Blank lines go only after the checks have passed, so a save refused for its reference number
    // leaves the grids as they were.
    dropBlankLines(tqLibAuthor, "AUTHOR_CODE");
    dropBlankLines(tqLibPublisher, "PUBLISHER_CODE");
    const QString failure = QString::fromLatin1(librarySaveFailure);
    // The item before the lines that refer to it.
    if (!IncidentSave::WriteGroups(
            {{{&tqLibraryPublications}, failure}, {{&tqLibAuthor, &tqLibPublisher}, failure}}))
        return false;
    // What this module wrote stands as read.
    publicationShown_.read({{QStringLiteral("ID"), PublicationId()}});
    return true;
}

void TdmLibrary::CancelAll()
{
    for (Query* query : {&tqLibPublisher, &tqLibAuthor, &tqLibraryPublications})
        dropPendingChanges(*query);
}

// Changes still pending are lost here, so callers save first. Key 0 stands for no item and opens
// the query for the append, which fetches the new key; OpenAll comes last because the lines must
// open on that key.
void TdmLibrary::NewPublication()
{
    CancelAll();
    tqLibraryPublications.close();
    tqLibraryPublications.paramByName(QStringLiteral("id")).setValue(0);
    tqLibraryPublications.open();
    tqLibraryPublications.append();
    OpenAll();
}

// Drops pending changes as well. When the key is not found the queries stay open, with the lines
// set to key 0.
bool TdmLibrary::LocatePublication(int id)
{
    CancelAll();
    tqLibraryPublications.close();
    tqLibraryPublications.paramByName(QStringLiteral("id")).setValue(id);
    tqLibraryPublications.open();
    OpenAll();
    return !tqLibraryPublications.isEmpty();
}

bool TdmLibrary::DeletePublication()
{
    OpenAll();
    // Kept now, because the failure paths need the key to show the item again after the rows have
    // been touched.
    const int id = PublicationId();
    if (!IsNew() && !tqLibraryPublications.isEmpty()) {
        // The item goes as read, with every row its delete takes; changes not yet stored
        // go with it.
        try {
            publicationShown_.requireReadWith({{QStringLiteral("ID"), id}});
            publicationShown_.removeAll();
        } catch (const std::exception& e) {
            IncidentSave::ShowFailure(QString::fromLatin1(libraryDeleteFailure), e);
            LocatePublication(id);
            return false;
        }
        // Edits left in the cache would otherwise still count as pending for an item that is gone.
        CancelAll();
        return true;
    }
    // An item not yet stored has no rows to compare, so its lines and then the item are taken out
    // of the cache.
    removeEveryRow(tqLibPublisher);
    removeEveryRow(tqLibAuthor);
    // A row still in its first edit disappears with the cancel; one already posted to the cache
    // remains and is removed next.
    if (tqLibraryPublications.isEditing())
        tqLibraryPublications.cancel();
    if (!tqLibraryPublications.isEmpty())
        tqLibraryPublications.remove();
    const QString failure = QString::fromLatin1(libraryDeleteFailure);
    // The lines before the item they refer to.
    if (IncidentSave::WriteGroups(
            {{{&tqLibPublisher, &tqLibAuthor}, failure}, {{&tqLibraryPublications}, failure}}))
        return true;
    LocatePublication(id);
    return false;
}

} // namespace fire
