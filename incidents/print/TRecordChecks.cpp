/*
 * Keeps a list of named checks and answers each one by asking the handler for a query, then
 * testing that query's rows or one field's text. The handler must be set and the check added
 * before CheckRecord is called.
 */
#include "incidents/print/TRecordChecks.h"

#include <stdexcept>

namespace fire {

TRecordCheck::TRecordCheck(const QString& key, const QString& dataSetName, const QString& value,
                           const QString& fieldName, bool compare)
    : Name(QStringLiteral("R") + key), DataSetName(dataSetName), Value(value), FieldName(fieldName),
      Compare(compare)
{
}

void TRecordChecks::AddRecordCheck(const QString& key, const QString& dataSetName,
                                   const QString& value, const QString& fieldName,
                                   const QString& compare)
{
    checks_.push_back(std::make_unique<TRecordCheck>(key, dataSetName, value, fieldName,
                                                     compare == QLatin1String("Y")));
}

const TRecordCheck* TRecordChecks::find(const QString& key) const
{
    // Key "9" is looked up as "R9", the name the constructor built. With duplicate keys the first
    // one added is found.
    const QString name = QStringLiteral("R") + key;
    for (const auto& check : checks_)
        if (check->Name == name)
            return check.get();
    return nullptr;
}

bool TRecordChecks::CheckRecord(const QString& key, const RecordCheckQuery* query)
{
    if (!OnRecordCheck)
        throw std::runtime_error("Assign the OnRecordCheck Event prior to use");
    const TRecordCheck* check = find(key);
    if (!check)
        throw std::runtime_error("Cannot find the Record Check Component");
    OnRecordCheck(*this, *check, query);
    // A handler that leaves the query null gives false, whatever the compare flag says.
    if (!query)
        return false;
    // With the compare flag the row test is skipped: the check holds when the text differs from
    // the value.
    if (check->Compare)
        return query->fieldText(check->FieldName) != check->Value;
    return query->hasRows();
}

} // namespace fire
