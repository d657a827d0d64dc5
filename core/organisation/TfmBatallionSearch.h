#pragma once

#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmBatallionSearch;
}

namespace fire {

// "Batallion Search Dialog": the battalions of a department, or of every department whose
// name begins with the search text; answers the BATALLION_ID chosen.
class TfmBatallionSearch : public QDialog {
    Q_OBJECT

public:
    explicit TfmBatallionSearch(const QString& fdid, QWidget* parent = nullptr);
    ~TfmBatallionSearch() override;

    Query tqBatallion;
    DataSource dsBatallion;
    Query tqPersonnel;

    // 0 when the dialog closed without a choice.
    int ChosenBatallionID() const { return chosen_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Search(const QString& typed);
    void sbSelectClick();

    std::unique_ptr<Ui::TfmBatallionSearch> ui;
    QString fdid_;
    int chosen_ = 0;
    bool shown_ = false;
};

} // namespace fire
