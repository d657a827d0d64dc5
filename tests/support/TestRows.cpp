/*
 * Fills datasets row by row and turns datasets and item models into lists of joined text, one
 * string a row. Both readers take the leading columns and cap the number asked for at what exists,
 * so asking for 9 of 5 columns gives 5.
 */
#include "tests/support/TestRows.h"

#include "platform/data/ClientDataSet.h"

#include <algorithm>
#include <QAbstractItemModel>

namespace fire::test {

// Needs at least as many values as names; surplus values are ignored.
void TestRows::add(DataSet& dataSet, const QStringList& names, const QVariantList& values)
{
    dataSet.append();
    for (qsizetype i = 0; i < names.size(); ++i)
        dataSet.fieldByName(names.at(i)).setValue(values.at(i));
    dataSet.post();
}

void TestRows::makeStatusCodes(ClientDataSet& codes)
{
    codes.addField(QStringLiteral("CODE"), FieldType::VarChar, 1);
    codes.addField(QStringLiteral("DESCRIPTION"), FieldType::VarChar, 20);
    // The fields are defined before the dataset is created from them, and rows can be added only
    // after that.
    codes.createDataSet();
    const QStringList fields{QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")};
    add(codes, fields, {QStringLiteral("A"), QStringLiteral("Active")});
    add(codes, fields, {QStringLiteral("I"), QStringLiteral("Inactive")});
}

QStringList TestRows::ofDataSet(const DataSet& dataSet, int columns)
{
    const int shown = columns < 0 ? dataSet.fieldCount() : std::min(columns, dataSet.fieldCount());
    QStringList rows;
    for (int r = 0; r < dataSet.recordCount(); ++r) {
        QStringList cells;
        for (int f = 0; f < shown; ++f) {
            const QVariant v = dataSet.valueAt(r, f);
            cells << (v.isNull() ? QStringLiteral("null") : v.toString());
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Reads the display text of top-level rows. Unlike ofDataSet it has no mark for NULL: a cell
// without data gives an empty string.
QStringList TestRows::ofModel(const QAbstractItemModel& model, QChar separator, int columns)
{
    const int shown = columns < 0 ? model.columnCount() : std::min(columns, model.columnCount());
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < shown; ++c)
            cells << model.index(r, c).data().toString();
        rows << cells.join(separator);
    }
    return rows;
}

} // namespace fire::test
