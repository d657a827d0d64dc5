#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmIncidentTypeLookup;
}

namespace fire {

class DataSource;

// "Lookup by All Incident Codes": the incident types as "Type" and "Incident Type"; OK (or
// a double click) takes the current row.
class TfmIncidentTypeLookup : public QDialog {
    Q_OBJECT

public:
    explicit TfmIncidentTypeLookup(DataSource* types, QWidget* parent = nullptr);
    ~TfmIncidentTypeLookup() override;

private:
    std::unique_ptr<Ui::TfmIncidentTypeLookup> ui;
};

} // namespace fire
