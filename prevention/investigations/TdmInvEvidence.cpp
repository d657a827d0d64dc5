/*
 * Holds one investigation's evidence items in a cached query and hands the writing to the
 * investigation module. The query takes InvestigationId each time it opens, so set the id first,
 * and close and reopen after changing it. Adding a row fires onNewRecord, which gives it the next
 * item number and a key drawn by the investigation module. Edits and deletes wait in the cache
 * until SaveEvidence; CancelEvidence and CloseQueries drop them.
 */
#include "prevention/investigations/TdmInvEvidence.h"

#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "prevention/investigations/TdmInvestigation.h"

#include <algorithm>

namespace fire {

TdmInvEvidence* dmInvEvidence = nullptr;

namespace {

constexpr int evidenceNarrativeLength = 1024;

} // namespace

TdmInvEvidence::TdmInvEvidence(TdmInvestigation& investigation)
    : QObject(&investigation), dsEvidence(&tqEvidence), investigation_(investigation)
{
    setObjectName(QStringLiteral("dmInvEvidence"));

    define(tqEvidence, fireDatabase, "tqEvidence",
           QStringLiteral("SELECT * FROM INVEVIDENCE WHERE INVESTIGATIONID = :INVESTIGATIONID "
                          "ORDER BY SEQUENCEID"),
           true);
    usqlEvidence.describe(
        {QStringLiteral("INVEVIDENCE"),
         {QStringLiteral("INVESTIGATIONID"), QStringLiteral("EVIDENCEID")},
         {QStringLiteral("SEQUENCEID"), QStringLiteral("EVIDENCEITEM"),
          QStringLiteral("EVIDENCENARRATIVE"), QStringLiteral("STORAGELOCATION")}});
    editable(tqEvidence, usqlEvidence);
    tqEvidence.beforeOpen = [this](DataSet&) {
        tqEvidence.paramByName(QStringLiteral("INVESTIGATIONID")).setValue(InvestigationId);
    };
    tqEvidence.afterOpen = [](DataSet& items) {
        const struct {
            const char* column;
            const char* label;
        } labels[] = {{"SEQUENCEID", "No."},
                      {"EVIDENCEITEM", "Evidence Item"},
                      {"EVIDENCENARRATIVE", "Additional Description"},
                      {"STORAGELOCATION", "Storage Location"}};
        for (const auto& l : labels)
            field(items, l.column).displayLabel = QLatin1String(l.label);
        // Length is counted in UTF-16 units: a text of 1024 passes, one of 1025 throws.
        field(items, "EVIDENCENARRATIVE").onValidate = [](Field& f, const QVariant& value) {
            if (value.toString().size() > evidenceNarrativeLength)
                throw DatabaseError(QStringLiteral("%1 holds at most %2 characters.")
                                        .arg(f.label())
                                        .arg(evidenceNarrativeLength));
        };
    };
    tqEvidence.onNewRecord = [this](DataSet& row) {
        // EvidenceId is assigned after both the number and the key have been obtained, so a
        // failure in either step leaves it on the earlier item.
        const int sequence = NextSequenceId();
        EvidenceId = investigation_.NextInvestigationId();
        field(row, "INVESTIGATIONID").setValue(InvestigationId);
        field(row, "EVIDENCEID").setValue(EvidenceId);
        field(row, "SEQUENCEID").setValue(sequence);
    };
}

TdmInvEvidence::~TdmInvEvidence() = default;

void TdmInvEvidence::OpenEvidence()
{
    openIfClosed(tqEvidence);
}

void TdmInvEvidence::CloseEvidence()
{
    if (tqEvidence.isOpen())
        tqEvidence.close();
}

void TdmInvEvidence::AddEvidence()
{
    openIfClosed(tqEvidence);
    tqEvidence.insert();
}

void TdmInvEvidence::EditEvidence()
{
    if (onRow(tqEvidence) && !tqEvidence.isEditing())
        tqEvidence.edit();
}

void TdmInvEvidence::SaveEvidence()
{
    investigation_.SaveWithInvestigation(tqEvidence);
}

void TdmInvEvidence::CancelEvidence()
{
    dropPendingChanges(tqEvidence);
}

void TdmInvEvidence::RemoveEvidence()
{
    if (!onRow(tqEvidence))
        return;
    // An item still being inserted has nothing stored, so cancelling it is enough and no write
    // follows.
    if (tqEvidence.state() == DataSetState::Insert) {
        tqEvidence.cancel();
        return;
    }
    tqEvidence.remove();
    // So far the removal is in the cache alone. This save writes it, along with other item changes
    // still pending.
    SaveEvidence();
}

// Takes the higher of the table's top number and the open cache's. With 3 stored and unsaved items
// 4 and 5 it returns 6; with the query closed the table alone decides and it returns 4.
int TdmInvEvidence::NextSequenceId()
{
    Query stored(fireDatabase, QStringLiteral("SELECT MAX(SEQUENCEID) AS TOP FROM INVEVIDENCE "
                                              "WHERE INVESTIGATIONID = :INVESTIGATIONID"));
    stored.paramByName(QStringLiteral("INVESTIGATIONID")).setValue(InvestigationId);
    stored.open();
    int top = integer(stored, "TOP");
    // Items kept here and not written yet count as well.
    if (tqEvidence.isOpen())
        if (const Field* sequence = tqEvidence.findField(QStringLiteral("SEQUENCEID")))
            for (int row = 0; row < tqEvidence.recordCount(); ++row)
                top = std::max(top, tqEvidence.valueAt(row, sequence->index()).toInt());
    return top + 1;
}

void TdmInvEvidence::CloseQueries()
{
    // Pending items are dropped before the close, so whatever is to be kept must be saved first.
    dropPendingChanges(tqEvidence);
    CloseEvidence();
}

} // namespace fire
