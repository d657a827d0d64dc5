#pragma once

#include "platform/data/Query.h"
#include "services/hydrants/THydrantLocator.h"

#include <memory>
#include <QDialog>
#include <QString>

namespace Ui {
class TfmMergeHydrant;
}

class QLineEdit;

namespace fire {

// "Hydrant Merge Utility": for a hydrant recorded twice, moves the secondary hydrant's
// maintenance records, outages and flow tests to the main hydrant in one transaction and,
// when the user agrees, deletes the secondary hydrant with its outlets in the same one.
// The window stays open with its selection after a merge.
class TfmMergeHydrant : public QDialog {
    Q_OBJECT

public:
    explicit TfmMergeHydrant(QWidget* parent = nullptr);
    ~TfmMergeHydrant() override;

    // Each side is looked up by its key; false, with the side cleared, when it is not found.
    bool SetMainHydrant(int id);
    bool SetSecondaryHydrant(int id);
    // Both hydrants are chosen, differ and are still there; "&Merge" is enabled exactly then.
    bool ValidateSelection();
    int MainHydrantId() const { return main_.id; }
    // Asks whether the secondary hydrant goes too, then moves everything and commits; all
    // or nothing.
    void MergeHydrants();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Side {
        int id = 0;
        QString number;
        QLineEdit* numberBox = nullptr;
        QLineEdit* locationBox = nullptr;
    };

    bool SetSide(Side& side, int id);
    // The key of the hydrant with the number; 0 when there is none.
    int IdOfNumber(const QString& number);
    bool Exists(int id);
    // ValidateSelection, with the refusal shown when it fails.
    bool selectionAllowsMerge();
    void LeaveNumber(Side& side);
    void FindClick(Side& side);
    void bbMergeClick();

    std::unique_ptr<Ui::TfmMergeHydrant> ui;
    Query tqHydrantById;
    Query tqHydrantByNo;
    THydrantLocator ownLocator_;
    Side main_;
    Side secondary_;
    bool shown_ = false;
};

} // namespace fire
