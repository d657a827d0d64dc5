#pragma once

#include "services/equipment/EquipmentSearchKind.h"

#include <memory>
#include <QDialog>
#include <vector>

namespace Ui {
class TfmEquipmentSearch;
}

class QTableView;

namespace fire {

// The search of one equipment kind: pick an option, type the beginning of its column, pick
// an item from the list ordered by that column. The list is read a page at a time.
class TfmEquipmentSearch : public QDialog {
    Q_OBJECT

public:
    TfmEquipmentSearch(const EquipmentSearchKind& kind, QWidget* parent = nullptr);
    ~TfmEquipmentSearch() override;

    // The ID of the item picked; 0 when nothing was picked. Closing leaves it as it was.
    int SelectedId = 0;

    // Runs the search of the chosen option and the typed text.
    void Search();
    // The list of the chosen option (the first one's for a blank entry).
    PagedQueryResult& CurrentResult() const;
    QTableView* CurrentList() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyOption();
    void SelectCurrent();
    // The chosen option; nullptr for a blank entry.
    const EquipmentSearchKind::Option* CurrentOption() const;

    const EquipmentSearchKind& kind_;
    std::unique_ptr<Ui::TfmEquipmentSearch> ui;
    std::vector<PagedQueryResult*> results_;
    std::vector<QTableView*> lists_;
    bool shown_ = false;
};

// "Hoses Search Dialog".
class TfmHoseSearch : public TfmEquipmentSearch {
    Q_OBJECT

public:
    explicit TfmHoseSearch(QWidget* parent = nullptr)
        : TfmEquipmentSearch(EquipmentSearchKind::hoses(), parent)
    {
    }
};

// "Inventory Search Dialog".
class TfmInventorySearch : public TfmEquipmentSearch {
    Q_OBJECT

public:
    explicit TfmInventorySearch(QWidget* parent = nullptr)
        : TfmEquipmentSearch(EquipmentSearchKind::inventory(), parent)
    {
    }
};

// "Breathing Search Dialog".
class TfmBreathingSearch : public TfmEquipmentSearch {
    Q_OBJECT

public:
    explicit TfmBreathingSearch(QWidget* parent = nullptr)
        : TfmEquipmentSearch(EquipmentSearchKind::breathing(), parent)
    {
    }
};

} // namespace fire
