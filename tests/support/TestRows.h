#pragma once

#include <QStringList>
#include <QVariantList>

class QAbstractItemModel;

namespace fire {
class ClientDataSet;
class DataSet;
} // namespace fire

namespace fire::test {

// Rows put into datasets and read back as text, so that a test compares whole lists.
class TestRows {
public:
    // Appends and posts one row: values in the order of names.
    static void add(DataSet& dataSet, const QStringList& names, const QVariantList& values);

    // A status code table for lookups: CODE, DESCRIPTION with "A" Active and "I" Inactive.
    static void makeStatusCodes(ClientDataSet& codes);

    // A dataset's rows as "a|b|c" with NULL as "null", its first columns (all for -1).
    static QStringList ofDataSet(const DataSet& dataSet, int columns = -1);

    // What a model (a grid) shows, a row a line, its first columns (all for -1) joined by
    // separator.
    static QStringList ofModel(const QAbstractItemModel& model, QChar separator = QLatin1Char('|'),
                               int columns = -1);
};

} // namespace fire::test
