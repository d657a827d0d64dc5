#pragma once

#include "core/codes/TCodeBrowser.h"

#include <functional>
#include <memory>
#include <QDialog>

namespace Ui {
class TfmEditInspection;
}

namespace fire {

class Query;
class TfmEditViolation;
class TPersonnelBrowser;

// "Inspection Record": the current inspection of dmOccupancy with its violations. The window
// edits the inspection row and leaves it in the dataset for its caller to save or drop; adding,
// opening and deleting violations save the whole occupancy on the way.
class TfmEditInspection : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditInspection(QWidget* parent = nullptr);
    ~TfmEditInspection() override;

    // Replaced by tests: the inspector picker, the code editor, the violation window's modal
    // run, the spell check of the remarks and the report.
    std::function<bool(TPersonnelBrowser&)> RunPicker;
    std::function<void(TCodeBrowser&)> runCodeEditor;
    std::function<int(TfmEditViolation&)> runViolation;
    std::function<QString(const QString&)> spellCheck;
    std::function<void(int inspectionNo)> printInspection;

    // The grid has had the focus at least once.
    bool ListEntered() const { return listEntered_; }

    void sbInsertIncidentPersonClick();
    void sbViewIncidentPeopleClick();
    void sbDeleteIncidentPersonClick();
    void bbPrintClick();
    void bbNarrativeClick();
    void sbtPersonnelClick();
    // Writes the date and time pickers to the row and works out the hours.
    void wwdtpStoptimeExit();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void showInspector();
    // What the boxes hold, typed and not yet left, into the row.
    void writeTimes();
    void ebSchedulingChange(const QString& text);
    void runViolationWindow(bool existing);
    // Posts and saves the occupancy, then reads the inspections again on that inspection.
    bool saveAndReread(int inspectionNo);
    void editCodes(const QString& title, Query& list);

    std::unique_ptr<Ui::TfmEditInspection> ui;
    bool listEntered_ = false;
    bool schedulingAttached_ = false;
    bool shown_ = false;
};

} // namespace fire
