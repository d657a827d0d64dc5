#pragma once

#include <functional>
#include <memory>
#include <QString>
#include <vector>

namespace fire {

// What a record check reads: whether its dataset holds a row, and the text of a field.
class RecordCheckQuery {
public:
    virtual ~RecordCheckQuery() = default;
    virtual bool hasRows() const = 0;
    virtual QString fieldText(const QString& fieldName) const = 0;
};

// One check: "R" + its key, the dataset it reads and, with the compare flag, the field whose
// text must differ from the value.
class TRecordCheck {
public:
    TRecordCheck(const QString& key, const QString& dataSetName, const QString& value,
                 const QString& fieldName, bool compare);

    QString Name;
    QString DataSetName;
    QString Value;
    QString FieldName;
    bool Compare = false;
};

class TRecordChecks;
// The handler may hand back another query in place of the one given.
using TRecordCheckEvent = std::function<void(TRecordChecks& sender, const TRecordCheck& checkRec,
                                             const RecordCheckQuery*& userQuery)>;

// The checks that decide which module forms are offered; each asks its handler for the
// query it reads.
class TRecordChecks {
public:
    TRecordCheckEvent OnRecordCheck;

    // The compare flag is set by the compare text "Y".
    void AddRecordCheck(const QString& key, const QString& dataSetName, const QString& value,
                        const QString& fieldName, const QString& compare);
    // Raises std::runtime_error without a handler or without the check.
    bool CheckRecord(const QString& key, const RecordCheckQuery* query);

    int count() const { return int(checks_.size()); }
    const TRecordCheck* find(const QString& key) const;

private:
    std::vector<std::unique_ptr<TRecordCheck>> checks_;
};

} // namespace fire
