#pragma once

#include <QObject>

class QAction;

namespace fire {

class DBGrid;
class TdmE911;

// The call details grid of the maintenance window as a user keeps details by hand: Insert,
// or Down on the last row, appends a detail; Ctrl+Delete deletes the current one; the
// grid's context menu offers both. The cells edit the detail as the grid's own do.
class CallDetailsEditing : public QObject {
    Q_OBJECT

public:
    CallDetailsEditing(DBGrid& grid, TdmE911& dm);

    QAction* insertAction() const { return insert_; }
    QAction* deleteAction() const { return delete_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void append();
    void removeCurrent();
    // Down on the last row appends, unless that row is a new detail with nothing typed.
    bool appendsOnDown() const;

    DBGrid& grid_;
    TdmE911& dm_;
    QAction* insert_;
    QAction* delete_;
};

} // namespace fire
