#pragma once

#include "incidents/arson/CodeListsOpen.h"

#include <memory>
#include <QDate>
#include <QDialog>

namespace Ui {
class TfmArsonJuvenileSearch;
}

namespace fire {

class ModuleRecord;
class TdmArsonInvestigation;

// "Arson Juvenile Search": the incident's juvenile fire-setters; each opens in "Juvenile
// Information", which writes it with its risk factors.
class TfmArsonJuvenileSearch : public QDialog {
    Q_OBJECT

public:
    TfmArsonJuvenileSearch(TdmArsonInvestigation& dm, ModuleRecord& record,
                           QWidget* parent = nullptr);
    ~TfmArsonJuvenileSearch() override;

    void SetReadOnly(bool readOnly);
    // The day a juvenile's age is counted on: the alarm's (IncidentAge::Day), null (today) when the
    // incident has none.
    QDate AgeDay;

private:
    void openJuvenile();

    CodeListsOpen codes_;
    TdmArsonInvestigation& dm_;
    ModuleRecord& record_;
    std::unique_ptr<Ui::TfmArsonJuvenileSearch> ui;
    bool readOnly_ = false;
};

} // namespace fire
