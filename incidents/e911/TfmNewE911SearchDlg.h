#pragma once

#include "incidents/e911/E911SearchResult.h"
#include "incidents/e911/E911SearchStatement.h"
#include "platform/data/Query.h"

#include <memory>
#include <QDialog>

class QAction;
class QActionGroup;
class QLineEdit;
class QMenu;

namespace Ui {
class TfmNewE911SearchDlg;
}

namespace fire {

// "E911 Search Dialog": criteria of six kinds are added to lists, each Add rebuilding the
// statement shown; Select runs it and the grid shows the records (20 read at a time); a
// double-click chooses one.
class TfmNewE911SearchDlg : public QDialog {
    Q_OBJECT

public:
    // The selection types, in the order of the drop-down.
    enum Selection {
        StreetName,
        AlarmDates,
        BusinessName,
        UnitsResponding,
        PrimaryUnit,
        ReportNumber
    };

    explicit TfmNewE911SearchDlg(QWidget* parent = nullptr);
    ~TfmNewE911SearchDlg() override;

    QString FormType;
    QString Process;
    int IncidentId = 0;
    // The statement Select runs (and ran last).
    QString CurrentSql() const { return currentSql_; }
    const E911SearchStatement& Statement() const { return statement_; }
    E911SearchResult Result;

    void SetSelectionType(int type);
    int SelectionType() const;
    // Runs the current statement (the Select button).
    void Search();
    // The order chosen from the menu or the pop-up: 0 street name .. 4 report number.
    void ChooseOrder(int order);
    QMenu* OrderPopup() const { return pmOrder_; }

    void done(int result) override;

private:
    void buildMenus();
    void typeChosen(int type);
    void openPickLists(int type);
    void added(QLineEdit* entry);
    void addStreet();
    void addDates();
    void addBusiness();
    void addUnit();
    void addPrimaryUnit();
    void addReportNumber();
    void rebuild();
    void clear();
    void chooseRow();

    std::unique_ptr<Ui::TfmNewE911SearchDlg> ui;
    E911SearchStatement statement_;
    QString currentSql_;
    QVariantMap currentParams_;
    Query qryUnits;
    Query qryReportNo;
    QActionGroup* orders_ = nullptr;
    QMenu* pmOrder_ = nullptr;
};

} // namespace fire
