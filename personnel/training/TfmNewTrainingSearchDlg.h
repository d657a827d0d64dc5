#pragma once

#include "personnel/training/TrainingSearchCriteria.h"
#include "platform/data/PagedQueryResult.h"

#include <memory>
#include <QDialog>

class QComboBox;
class QShowEvent;
class QHideEvent;

namespace Ui {
class TfmNewTrainingSearchDlg;
}

namespace fire {

// "Training Search Dialog": collects criteria of ten kinds, shows the courses that meet them
// a few rows at a time, and hands back the course double-clicked.
class TfmNewTrainingSearchDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfmNewTrainingSearchDlg(QWidget* parent = nullptr);
    ~TfmNewTrainingSearchDlg() override;

    // The form type restricts the courses; the criteria and selection type of the last search
    // come back as they were.
    void Open(const QString& formType, const TrainingSearchCriteria& lastSearch, int lastBtnPos);

    const QString& FormType() const { return formType_; }
    const QString& Process() const { return process_; }
    // The COURSEID chosen by double click; 0 when none was.
    int ChosenCourse() const { return chosen_; }
    const TrainingSearchCriteria& Criteria() const { return criteria_; }
    int SelectionType() const;
    // The number of all courses, counted when the dialog was shown.
    int CourseCount() const { return courseCount_; }
    PagedQueryResult& Result() { return result_; }

    // The entry of the current selection type into its list ("&Add").
    void AddClick();
    void SelectClick();
    void ClearClick();
    void PersonnelPickClick();
    void SearchDblClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void selectionTypeChanged(int index);
    void fillCodes(QComboBox* combo, const QString& sql, const QVariantMap& params = {});
    void showPreview();
    bool personnelEntry(TrainingSearchCriteria::Entry& entry);

    std::unique_ptr<Ui::TfmNewTrainingSearchDlg> ui;
    PagedQueryResult result_;
    TrainingSearchCriteria criteria_;
    QString formType_;
    QString defaultFdid_;
    QString process_;
    int chosen_ = 0;
    int courseCount_ = 0;
    int lastBtnPos_ = 0;
    // The person the "..." picker chose, kept with the number it showed.
    int pickedPersonnelId_ = 0;
    QString pickedPersonnelNo_;
    bool shown_ = false;
};

} // namespace fire
