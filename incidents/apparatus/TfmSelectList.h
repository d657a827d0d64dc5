#pragma once

#include "core/organisation/TOrvUnitBrowser.h"
#include "platform/data/Query.h"

#include <memory>
#include <QDate>
#include <QDialog>
#include <QString>

namespace Ui {
class TfmSelectList;
}

namespace fire {

class TdmApparatusResponse;
class TdmNewFireAdmin;

// "Select Apparatus Record to View": the incident's apparatus. Insert picks a unit in "Find
// Vehicle" and opens its row (a new one unless the unit is listed already), a double click
// opens the current row, Delete removes it with its actions and crew. Every list action is
// recorded in the incident's audit trail.
class TfmSelectList : public QDialog {
    Q_OBJECT

public:
    TfmSelectList(TdmApparatusResponse& dm, TdmNewFireAdmin* incidentData,
                  QWidget* parent = nullptr);
    ~TfmSelectList() override;

    QString Shift;
    QDate SelectedDate;
    void SetReadOnly(bool readOnly);

    TOrvUnitBrowser OrvUnitBrowser1;
    Query tqUnits;

    static const QString InsertText;
    static const QString EditText;
    static const QString DeleteText;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void bkAddClick();
    void bkDeleteClick();
    void OpenCurrentRow();
    void Record(const QString& action, const QString& vehicleId);
    QString CurrentVehicle() const;

    std::unique_ptr<Ui::TfmSelectList> ui;
    TdmApparatusResponse& dm_;
    TdmNewFireAdmin* incidentData_;
    bool readOnly_ = false;
    bool shown_ = false;
};

} // namespace fire
