#pragma once

#include "platform/data/RecordAsRead.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace fire {

class Query;
class RecordKind;

// The records a list of an exposure shows (its patients, its casualties, a crew), with the
// rows below them, as the list last read them: read each time the list opens, so that a
// Delete asked about goes over what the list showed and never over the records as they stand
// after the question.
class ListedRecords {
public:
    explicit ListedRecords(const RecordKind& kind);

    // Reads the records before each open of the list, with the list's values of the
    // parameters named.
    void ReadBeforeOpen(Query& list, const QStringList& paramNames);
    void Read(const QVariantMap& params);
    // Deletes the records the condition (over the first table's columns, with ":NAME"
    // parameters of params) selects, with their rows below, only as read (read here first
    // when read with other parameters or not at all), and drops the exposure's verification,
    // in the open transaction (or one of its own). A record of the list another workstation
    // changed, deleted or added to since raises "The record was changed or deleted by another
    // user." and nothing is deleted. True when a record went; read again before the next.
    bool Delete(const QVariantMap& readWith, int incidentId, const QString& condition,
                const QVariantMap& params);

private:
    RecordAsRead rows_;
};

} // namespace fire
