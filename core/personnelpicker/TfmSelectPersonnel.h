#pragma once

#include "core/personnelpicker/PersonnelCriteria.h"
#include "core/personnelpicker/TfmDefaultPersonnelEditGrid.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

#include <memory>
#include <QStringList>

class QAction;

namespace Ui {
class TfmSelectPersonnel;
}

namespace fire {

// "Select Personnel Members": lists the personnel register, or the members present on one
// day's duty roster, by the criteria of the search form; the user marks rows (a click marks
// or unmarks one) and selects them, and may add volunteers to the rows marked so far.
// Select with nobody marked closes as Cancel.
class TfmSelectPersonnel : public TfmDefaultPersonnelEditGrid {
    Q_OBJECT

public:
    explicit TfmSelectPersonnel(QWidget* parent = nullptr);
    ~TfmSelectPersonnel() override;

    // Points both lists at a database.
    void setDatabaseName(const QString& name);

    // The presets of the search form.
    QString FDID;
    QString Company;
    QString Shift;
    QDate SelectedDate;
    bool ViewAll = false;

    // Filled by Select and Volunteers: PERSONNEL.ID of every marked row in decimal, each
    // person once, and the names and personnel number of the first row marked last.
    QStringList Selected;
    QString FirstName;
    QString LastName;
    QString MI;
    QString PersonnelNo;

    // The criteria of the last search.
    const PersonnelCriteria& LastCriteria() const { return criteria_; }

    // Runs a search with these criteria as if they had been typed into the search form.
    void Search(const PersonnelCriteria& criteria);
    // Ticks a sort choice and runs the last search again in the same order.
    void SortBy(PersonnelSort sort);
    PersonnelSort Sort() const { return sort_; }

    // The list the grid shows: the roster list or the register list.
    Query qryRoster;
    Query qryPersonnel;
    DataSource dsPersonnel;

    void SearchBtnClick() override;
    void SelectBtnClick() override;
    void sbtVolunteersClick();

    // Closes both lists.
    void CloseLists();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowList(bool volunteersOnly);
    void AttachList(Query& list);
    void CollectMarked();
    void HeaderClick(int column);
    void HelpClick();

    std::unique_ptr<Ui::TfmSelectPersonnel> ui;
    QWidget* extras_;
    PersonnelCriteria criteria_;
    PersonnelSort sort_ = PersonnelSort::LastName;
    bool searched_ = false;
    bool activated_ = false;
};

} // namespace fire
