#pragma once

#include "incidents/search/IncidentSearchCriteria.h"
#include "incidents/search/IncidentSearchDelete.h"
#include "incidents/search/IncidentSearchKind.h"
#include "incidents/search/IncidentSearchResult.h"
#include "incidents/search/IncidentSearchStatement.h"
#include "platform/data/Query.h"

#include <memory>
#include <QDateTime>
#include <QDialog>
#include <QList>

class QAction;
class QMenu;
class QStatusBar;

namespace Ui {
class TfmNewIncidentSearchDlg;
}

namespace fire {

// "NFIRS 5.0 Search Dialog": finds stored incidents by street, alarm date range, type,
// number and department in one of nine orderings, and answers the incident to open
// (Process "V"), a new incident ("I"), or nothing; Delete removes the selected incidents.
// The result is read a page at a time as the grid scrolls.
class TfmNewIncidentSearchDlg : public QDialog {
    Q_OBJECT

public:
    explicit TfmNewIncidentSearchDlg(QWidget* parent = nullptr);
    ~TfmNewIncidentSearchDlg() override;

    // The current ordering (0 to 8): its clause ends the statement; the menus mark it.
    void SetOrdering(int ordering);
    int Ordering() const { return ordering_; }

    // Before showing: the kind of search, the launcher's last search and selection type,
    // and the incident to make current after a search (0: none). A last search is shown and
    // run at once.
    void Open(const QString& formType, const IncidentSearchCriteria& lastSearch, int lastBtnPos,
              int incidentId);

    // The answer, valid after OK.
    QString Process;
    QString FDID;
    QString IncidentNo;
    QString Exposure;
    int IncidentId = 0;
    QString Shift;
    QDate SelectedDate;
    QDateTime AlarmDate;
    QDateTime ArrivalDate;
    QDateTime ClearDate;
    int LastBtnPos = 0;
    // The search that was shown, to be given back on the next run.
    IncidentSearchCriteria LastSearch() const { return currentSearch(); }

    const IncidentSearchKind& Kind() const { return *kind_; }
    // The statement of the search as it stands.
    IncidentSearchStatement Statement() const;
    IncidentSearchResult& Result() { return result_; }

    static const QString NoRecordFound;
    static const QString DeleteQuestion;

public slots:
    void done(int result) override;

private:
    void buildMenus();
    // Reads the incidents newly selected, with every row their delete would take.
    // The selected incidents, each read with every row its delete takes.
    QList<IncidentSearchDelete::Key> readSelected() const;
    IncidentSearchDelete::Key keyOfRow(int row) const;
    void selectionTypeChanged(int type);
    void showStatement();
    // Runs the statement; false when the database rejected it (its message shown).
    bool select(const QString& emptyText);
    void chooseOrdering(int ordering);
    void markOrdering();
    void addStreet();
    void addDates();
    void pickTypes();
    void addTypes();
    void addIncidentNumber();
    void addDepartment();
    void criterionAdded();
    void clearSearch();
    void countIncidents();
    void pickIncident();
    void insertIncident();
    void deleteIncidents();
    void openDepartments();
    const IncidentSearchCriteria& currentSearch() const;
    void setStatus(const QString& text);

    std::unique_ptr<Ui::TfmNewIncidentSearchDlg> ui;
    QStatusBar* status_ = nullptr;
    QList<QAction*> orderMenuItems_;
    QList<QAction*> orderPopupItems_;
    QMenu* orderPopup_ = nullptr;

    const IncidentSearchKind* kind_;
    int ordering_ = 0;
    IncidentSearchCriteria criteria_;
    // The launcher's last search, run until a criterion is added or the search is cleared.
    IncidentSearchCriteria lastSearch_;
    bool usingLastSearch_ = false;
    // Types chosen in the picker, taken into the search by "&Add".
    QStringList chosenTypes_;
    int rememberedId_ = 0;

    IncidentSearchResult result_;
    Query tqFD;
    Query tqIncidentTypes;
};

} // namespace fire
