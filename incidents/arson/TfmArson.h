#pragma once

#include "incidents/modules/ModuleRecord.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmArson;
}

namespace fire {

struct IncidentHeader;
class TdmArsonInvestigation;
class TdmNewFireAdmin;

// "Arson Investigation": the arson record of one incident with its referral, lists,
// juveniles and remarks. The pickers store their lists at once; OK writes the rest in one
// transaction and closes only when it was written; Cancel and the close box drop what is
// pending. Delete takes the record and its children in the cache: OK writes the removal,
// Cancel brings everything back.
class TfmArson : public QDialog {
    Q_OBJECT

public:
    // The audit rows go to the incident data module given, the program's when null.
    explicit TfmArson(TdmArsonInvestigation& dm, TdmNewFireAdmin* incident = nullptr,
                      QWidget* parent = nullptr);
    ~TfmArson() override;

    void SetHeader(const IncidentHeader& header);
    // Shows the record without changing it: OK writes nothing.
    void SetReadOnly(bool readOnly);

    void done(int result) override;

    static const QString DeletedText;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void bind();
    void connectButtons();
    void setCodeLists(bool open);
    void applyReadOnly();

    void zipExit();
    void bbOKClick();
    void bbDeleteClick();
    void bbJuvenileClick();
    void bbRemarksClick();

    TdmArsonInvestigation& dm_;
    TdmNewFireAdmin& incident_;
    std::unique_ptr<Ui::TfmArson> ui;
    ModuleRecord record_;
    bool readOnly_ = false;
    bool shown_ = false;
    bool checkingZip_ = false;
};

} // namespace fire
