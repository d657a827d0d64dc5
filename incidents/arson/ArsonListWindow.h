#pragma once

#include <functional>
#include <QStringList>

class QDialog;
class QPushButton;

namespace fire {

class DataSource;
class DBGrid;
class Query;

// What the juvenile and remark lists of the arson window share: a read-only grid of the
// list, a double click opening the current row, "Insert a new Item" starting a row and
// opening it, "Delete this Item" deleting the current row in the cache (the arson window's
// OK writes it), OK and Cancel closing the list.
struct ArsonListWindow {
    DBGrid* grid;
    QPushButton* insert;
    QPushButton* remove;
    QPushButton* ok;
    QPushButton* cancel;

    // The grid shows the columns of the list's source.
    void Wire(QDialog* window, DataSource& source, const QStringList& columns,
              const std::function<void()>& openCurrent) const;
    // Rows can be opened, not added or deleted.
    void SetReadOnly(bool readOnly) const;
};

} // namespace fire
