/*
 * Opens a list's query, shows it in a grid and connects the buttons, so that opening, adding and
 * deleting work on the query's current row.
 */
#include "incidents/arson/ArsonListWindow.h"

#include "incidents/servicecasualty/CachedListEdit.h"
#include "platform/data/Query.h"
#include "platform/ui/DBGrid.h"

#include <QDialog>
#include <QHeaderView>
#include <QPushButton>

namespace fire {

void ArsonListWindow::Wire(QDialog* window, DataSource& source, const QStringList& columns,
                           const std::function<void()>& openCurrent) const
{
    // The source must stand on a Query, and that query must outlive the window, because the
    // handlers below keep a reference to it.
    auto& list = static_cast<Query&>(*source.dataSet());
    list.open();
    grid->setReadOnly(true);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setDataSource(&source, columns);
    QObject::connect(grid, &QAbstractItemView::doubleClicked, window, [&list, openCurrent]() {
        if (!list.isEmpty())
            openCurrent();
    });
    QObject::connect(insert, &QPushButton::clicked, window, [&list, openCurrent]() {
        // The appended row is the current one when the callback runs, so one callback serves new
        // and existing rows.
        list.append();
        openCurrent();
    });
    QObject::connect(remove, &QPushButton::clicked, window,
                     [&list]() { CachedListEdit::RemoveCurrent(list); });
    QObject::connect(ok, &QPushButton::clicked, window, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, window, &QDialog::reject);
}

void ArsonListWindow::SetReadOnly(bool readOnly) const
{
    insert->setEnabled(!readOnly);
    remove->setEnabled(!readOnly);
}

} // namespace fire
