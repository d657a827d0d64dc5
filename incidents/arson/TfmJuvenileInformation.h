#pragma once

#include "incidents/arson/CodeListsOpen.h"

#include <memory>
#include <QDate>
#include <QDialog>

namespace Ui {
class TfmJuvenileInformation;
}

namespace fire {

class ModuleRecord;
class RadioGroupLink;
class TdmArsonInvestigation;

// "Juvenile Information": the current juvenile of the arson module with its risk factors.
// OK takes only a juvenile under 18 and writes it with its risk factors at once, in one
// transaction (the arson record first when it is new); Cancel drops the juvenile's changes.
class TfmJuvenileInformation : public QDialog {
    Q_OBJECT

public:
    TfmJuvenileInformation(TdmArsonInvestigation& dm, ModuleRecord& record,
                           QWidget* parent = nullptr);
    ~TfmJuvenileInformation() override;

    void SetReadOnly(bool readOnly);
    // The day the age is counted on: the alarm's (IncidentAge::Day), null (today) when the
    // incident has none.
    QDate AgeDay;

    void accept() override;
    void reject() override;

    static const QString TooOld;

private:
    void bind();
    void dtpDOBExit();
    bool save();

    CodeListsOpen codes_;
    TdmArsonInvestigation& dm_;
    ModuleRecord& record_;
    std::unique_ptr<Ui::TfmJuvenileInformation> ui;
    bool readOnly_ = false;
};

} // namespace fire
