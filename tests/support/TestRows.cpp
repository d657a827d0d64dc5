#include "tests/support/TestRows.h"

#include "platform/data/DataSet.h"

#include <algorithm>
#include <QAbstractItemModel>

namespace fire::test {

void TestRows::add(DataSet& dataSet, const QStringList& names, const QVariantList& values)
{
    dataSet.append();
    for (qsizetype i = 0; i < names.size(); ++i)
        dataSet.fieldByName(names.at(i)).setValue(values.at(i));
    dataSet.post();
}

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
