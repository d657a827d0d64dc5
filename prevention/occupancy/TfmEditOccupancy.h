#pragma once

#include "core/codes/TCodeBrowser.h"
#include "platform/spell/TVSSpell.h"

#include <functional>
#include <memory>
#include <QDialog>

class QTabWidget;

namespace Ui {
class TfmEditOccupancy;
}

namespace fire {

class Query;
class RadioGroupLink;
class TOccupancyPrePlanPages;

// "Edit Occupancy Information": one occupancy of dmOccupancy, its business and address in
// the header and its pre-plan data on the pages. The window edits the data module's master
// directly and leaves saving or dropping it to its opener; OK first checks the business name
// and the ZIP. The modes "I" and "P" show the inspection or permit pages first.
class TfmEditOccupancy : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditOccupancy(QWidget* parent = nullptr);
    ~TfmEditOccupancy() override;

    void SetEditMode(const QString& mode);
    const QString& EditMode() const { return mode_; }
    // The business name, then the 5-character ZIP: the first that is missing is shown with
    // its label red and the focus on its edit; true when both pass.
    bool CheckRequired();
    // Closes the datasets the window opened in dmOccupancy, the master among them.
    void CloseOccupancyDatasets();

    QTabWidget* Pages() const;
    // The hazards, hydrants, owner and photo pages and the drawing button.
    TOccupancyPrePlanPages* PrePlan() const { return prePlan_; }
    TCodeBrowser CodeBrowser;
    TVSSpell VSSpell;
    // Runs the code editor; replaced by tests.
    std::function<void(TCodeBrowser&)> runCodeEditor;

    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FormShow();
    void bbOKClick();
    void dbrgStoriesClick();
    void ebStoriesExit();
    void dbeZipExit();
    void editCodes(const QString& title, Query& codeList, bool readOnly = false);
    void bindFields();

    std::unique_ptr<Ui::TfmEditOccupancy> ui;
    QString mode_;
    RadioGroupLink* stories_ = nullptr;
    RadioGroupLink* standPipe_ = nullptr;
    bool shown_ = false;
    TOccupancyPrePlanPages* prePlan_ = nullptr;
};

} // namespace fire
