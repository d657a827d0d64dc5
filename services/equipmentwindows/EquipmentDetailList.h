#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

#include <initializer_list>
#include <memory>
#include <QObject>

class QAbstractButton;

namespace fire {

class DBGrid;
class EquipmentDetailModule;
class TfmEquipment;
struct EquipmentDetailDialogKind;

// One detail list of an equipment window: its grid, the add button and a double click that
// open the kind's dialog on a fresh detail module, and the delete button that removes the
// current row at once.
class EquipmentDetailList : public QObject {
    Q_OBJECT

public:
    struct Heading {
        const char* column;
        const char* heading;
    };

    EquipmentDetailList(TfmEquipment& window, const EquipmentDetailDialogKind& kind, DBGrid* grid,
                        QAbstractButton* add, QAbstractButton* remove,
                        std::initializer_list<Heading> headings);

    // Stores the window's changes first, then opens the dialog for a new record or for the
    // list's current row; the list is read again when the dialog closes with OK.
    void Open(bool addNew);
    void DeleteCurrent();

private:
    Query& List() const;
    // A new detail module holding the shown item and the list's current row.
    std::unique_ptr<EquipmentDetailModule> MakeModule() const;

    TfmEquipment& window_;
    const EquipmentDetailDialogKind& kind_;
    DataSource source_;
};

} // namespace fire
