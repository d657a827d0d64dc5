#pragma once

#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/data/UpdateSql.h"

#include <optional>
#include <QObject>
#include <QString>

namespace fire {

// The two narrative rows of an exposure in INCIDENTNARRATIVE: the first holds the remarks,
// the second the field notes. Rows are written at once; the query is opened and closed
// inside every operation, so nothing holds a cursor between calls. Failures are shown
// here and never stop the caller.
//
// A text is written only over the text that was read: when the row another workstation
// wrote since the read differs (or a row appeared or went), the write is refused with
// "The record was changed or deleted by another user." and nothing is written. The update
// itself compares the text as well, so a change saved between that look and the write
// fails it too.
class TRemarks : public QObject {
    Q_OBJECT

public:
    explicit TRemarks(QObject* parent = nullptr);

    // The base row ID of the exposure, set before each call.
    int ID = 0;

    // Writes the remarks into the first row, made when the exposure has none.
    bool WriteRemarks(const QString& text);
    // Writes the field notes into the second row, made when the exposure has only the
    // remarks row; an exposure without rows gets an empty remarks row first.
    bool WriteFieldNotes(const QString& text);
    // Both texts in one transaction, field notes first: either both are written or neither
    // (a refused remarks row leaves the field notes as they were).
    bool WriteBoth(const QString& fieldNotes, const QString& remarks);
    // The stored texts; empty when the row is missing or the read fails.
    QString ReadRemarks();
    QString ReadFieldNotes();

    // Opens the exposure's rows when the query is closed; warns and answers false on failure.
    bool Open();
    // The number of narrative rows of the exposure; none when the count fails.
    std::optional<int> Count();

    Query tqRemarks;
    UpdateSql usqlRemarks;
    StoredProc spCountRemarks;

private:
    // What a read found at a position of the exposure's rows.
    struct AsRead {
        int incident = 0; // 0: nothing read
        bool exists = false;
        QString text;
    };

    // The text of the row at position (0 remarks, 1 field notes) when the count has it.
    QString readRow(int position);
    // Raises the lost update when the row at position is no longer what was read.
    void checkAsRead(int position);
    void noteRead(int position, bool exists, const QString& text);
    // Inserts the exposure's next row (ID and a new INCIDENTREMARKSID), ready for REMARKS.
    void insertRow();
    void writeText(int position, const QString& text);

    AsRead asRead_[2];
    AsRead written_[2]; // by the open transaction
};

} // namespace fire
