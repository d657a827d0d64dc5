#pragma once

#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportQuery.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace fire {

// Rows of a report query in a grid, each column under its heading and in its format; the
// values are formatted only when the grid shows them.
class ReportRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Column {
        QString name;
        QString heading;
        ReportElement::Format format = ReportElement::Format::Plain;
        int decimals = -1;
    };

    explicit ReportRowsModel(QObject* parent = nullptr);

    // Shows the columns of the rows that the list names; a column the rows lack is left out.
    void show(ReportRows rows, const std::vector<Column>& columns);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ReportRows rows_;
    std::vector<Column> columns_;
    std::vector<qsizetype> indexes_;
};

} // namespace fire
