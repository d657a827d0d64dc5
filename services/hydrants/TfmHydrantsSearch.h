#pragma once

#include "platform/data/PagedQueryResult.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmHydrantsSearch;
}

namespace fire {

// "Hydrant Search Dialog": hydrants by the beginning of their number or location, or by
// district number, a page at a time; the search runs again on every change of the text.
class TfmHydrantsSearch : public QDialog {
    Q_OBJECT

public:
    explicit TfmHydrantsSearch(QWidget* parent = nullptr);
    ~TfmHydrantsSearch() override;

    // The chosen hydrant: 0 and empty until a row is selected.
    int ChosenHydrantID() const { return hydrantId_; }
    const QString& ChosenHydrantNo() const { return hydrantNo_; }

    // The hits shown.
    PagedQueryResult& Result() { return result_; }
    // Runs the search for the chosen option and the typed text.
    void Search();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyOption();
    void SelectCurrent();

    std::unique_ptr<Ui::TfmHydrantsSearch> ui;
    PagedQueryResult result_;
    int hydrantId_ = 0;
    QString hydrantNo_;
    bool shown_ = false;
};

} // namespace fire
