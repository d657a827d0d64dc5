/*
 * Extends the heading/code pair with the ZIP codes, a lock on certain codes and automatic
 * numbering. The constructor hooks the code query's events, and the hooks refuse an insert, edit
 * or delete by throwing. With AutomaticCode on, an insert first saves what is pending; the new row
 * then gets a number that is tested against the database through tqCodesLK.
 */
#include "core/codes/TdmBrowseCodes.h"
#include "platform/data/Database.h"

#include "platform/data/DatabaseError.h"
#include "platform/os/LogCategories.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"

namespace fire {

TdmBrowseCodes* dmBrowseCodes = nullptr;

namespace {

// The last number AssignNextCode tries; at 10000 it raises instead.
constexpr int highestAutomaticCode = 9999;

} // namespace

TdmBrowseCodes::TdmBrowseCodes(QObject* parent)
    : TCodeHeadingPair(QStringLiteral("DESCRIPTION"), parent),
      dsZipCode(&tqZipCode), LockedCodes{QStringLiteral("1-TRAINING TYPE"),
                                         QStringLiteral("2-TRAINING TYPE"),
                                         QStringLiteral("3-TRAINING TYPE")}
{
    setObjectName(QStringLiteral("dmBrowseCodes"));
    tqZipCode.setObjectName(QStringLiteral("tqZipCode"));
    usqlZipCode.setObjectName(QStringLiteral("usqlZipCode"));
    dsZipCode.setObjectName(QStringLiteral("dsZipCode"));
    tqCodesLK.setObjectName(QStringLiteral("tqCodesLK"));
    // These members are held by value and still may have a Qt parent: their destructors run before
    // that of the QObject base and take them off its child list, so it does not delete them again.
    for (QObject* member :
         std::initializer_list<QObject*>{&tqZipCode, &usqlZipCode, &dsZipCode, &tqCodesLK})
        member->setParent(this);

    tqZipCode.setSql(QStringLiteral("SELECT * FROM ZIP_CODE ORDER BY ZIP_CODE"));
    tqZipCode.setCachedUpdates(true);
    tqZipCode.setUpdateObject(&usqlZipCode);
    tqZipCode.addField(QStringLiteral("ZIP_CODE"), FieldType::VarChar, 5).displayLabel =
        QStringLiteral("Zip Code");
    tqZipCode.addField(QStringLiteral("CITY"), FieldType::VarChar, 40).displayLabel =
        QStringLiteral("City");
    tqZipCode.addField(QStringLiteral("STATE"), FieldType::VarChar, 2).displayLabel =
        QStringLiteral("State");
    usqlZipCode.describe({QStringLiteral("ZIP_CODE"),
                          {QStringLiteral("ZIP_CODE")},
                          {QStringLiteral("ZIP_CODE"), QStringLiteral("ADDRESS_ID"),
                           QStringLiteral("CITY"), QStringLiteral("STATE")}});

    tqCodesLK.setSql(
        QStringLiteral("SELECT * FROM FIRECODES WHERE TITLE_ID = :TITLE_ID AND CODE = :CODE"));

    // Runs after an open, so LongestCode has to be set before it. It only narrows: with
    // LongestCode 3 a size of 5 becomes 3, while a size of 2 stays 2. A size of 0 counts as no
    // limit and takes LongestCode.
    tqFireCodes.afterOpen = [this](DataSet& codes) {
        Field& code = codes.fieldByName(QStringLiteral("CODE"));
        if (LongestCode > 0 && (code.size == 0 || LongestCode < code.size))
            code.size = LongestCode;
    };
    tqFireCodes.beforeInsert = [this](DataSet&) { tqFireCodesBeforeInsert(); };
    tqFireCodes.beforeEdit = [this](DataSet&) { tqFireCodesBeforeEdit(); };
    tqFireCodes.beforeDelete = [this](DataSet&) { tqFireCodesBeforeDelete(); };
    SetDatabaseName(fireDatabase);
}

TdmBrowseCodes::~TdmBrowseCodes()
{
    // An instance that is not the published one leaves the pointer alone.
    if (dmBrowseCodes == this)
        dmBrowseCodes = nullptr;
}

void TdmBrowseCodes::ReopenAll()
{
    // Only the lists of the editor's mode are open: the other is never read.
    const bool zip = tqZipCode.isOpen();
    // Both flags are taken before the closes below, which would turn them false. One open query of
    // the pair is enough to bring both back.
    const bool codes = tqFireCodeHeading.isOpen() || tqFireCodes.isOpen();
    tqZipCode.close();
    tqFireCodes.close();
    tqFireCodeHeading.close();
    if (zip)
        tqZipCode.open();
    if (codes) {
        tqFireCodeHeading.open();
        tqFireCodes.open();
    }
}

// Asks the database, not the cached rows: a code that was typed but not yet saved would be
// reported as free. That is why the insert hook saves before a number is looked for.
bool TdmBrowseCodes::CodeIsFree(const QString& code)
{
    tqCodesLK.close();
    tqCodesLK.paramByName(QStringLiteral("TITLE_ID"))
        .setValue(tqFireCodeHeading.fieldByName(QStringLiteral("TITLE_ID")).value());
    tqCodesLK.paramByName(QStringLiteral("CODE")).setValue(code);
    tqCodesLK.open();
    const bool free = tqCodesLK.isEmpty();
    tqCodesLK.close();
    return free;
}

// Both fields are trimmed before they are joined, so code "1 " under "TRAINING TYPE" gives
// "1-TRAINING TYPE" and is found locked. The comparison is case-sensitive.
bool TdmBrowseCodes::CodeChangeable()
{
    const QString code = tqFireCodes.fieldByName(QStringLiteral("CODE")).asString().trimmed();
    const QString title =
        tqFireCodeHeading.fieldByName(QStringLiteral("TITLE")).asString().trimmed();
    return !LockedCodes.contains(code + QLatin1Char('-') + title);
}

void TdmBrowseCodes::AssignNextCode()
{
    Field& code = tqFireCodes.fieldByName(QStringLiteral("CODE"));
    // The row being inserted is already counted among the rows.
    int candidate = tqFireCodes.recordCount();
    // With three rows and the new one the count is 4, so 4 is tried first, then 5, until one is
    // free. Lower numbers are not tried, so gaps below the count stay open. A row that already has
    // a code skips the loop.
    while (code.asString().isEmpty()) {
        if (candidate > highestAutomaticCode)
            throw DatabaseError(
                QStringLiteral("CODEBROWSER-Count exceeds the MaximumAcceptable Number"));
        const QString text = QString::number(candidate);
        if (CodeIsFree(text))
            code.setValue(text);
        ++candidate;
    }
}

// Runs before the new row exists, so the save does not meet a row still without its code;
// tqFireCodesNewRecord numbers it afterwards.
void TdmBrowseCodes::tqFireCodesBeforeInsert()
{
    // Numbering reads the database, so what was typed so far is saved first.
    if (AutomaticCode && !SaveAll())
        throw SaveRefused();
}

void TdmBrowseCodes::tqFireCodesNewRecord()
{
    TCodeHeadingPair::tqFireCodesNewRecord();
    if (!AutomaticCode)
        return;
    // On a failure the new row stays, without a code.
    RunUserAction([this] { AssignNextCode(); });
}

void TdmBrowseCodes::applyFailed(const std::exception& error)
{
    qCWarning(lcCodes) << "saving in the code editor failed:" << error.what();
    Messages::showException(error);
}

// The lock is tested on the code as it stands before this edit, not on what the user is about to
// type.
void TdmBrowseCodes::tqFireCodesBeforeEdit()
{
    if (!CodeChangeable())
        throw DatabaseError(QStringLiteral("You may not Edit this code!"));
}

void TdmBrowseCodes::tqFireCodesBeforeDelete()
{
    if (!CodeChangeable())
        throw DatabaseError(QStringLiteral("You may not Delete this code!"));
}

} // namespace fire
