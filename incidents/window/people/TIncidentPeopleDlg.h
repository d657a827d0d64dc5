#pragma once

#include "core/codes/TCodeHandler.h"
#include "incidents/window/people/IncidentPeopleLookups.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TIncidentPeopleDlg;
}

namespace fire {

class TdmNewFireAdmin;

// "Incident People ": one person of the incident. The name, address and phone edits are
// entry buffers over the shared rows the person links; OK links the rows that match what
// was typed (found or made) and writes the person's INCIDENTPEOPLE row at once. The row to
// edit is the current row of tqIncidentPeople (a new one already started for an insert).
class TIncidentPeopleDlg : public QDialog {
    Q_OBJECT

public:
    explicit TIncidentPeopleDlg(TdmNewFireAdmin& dm, QWidget* parent = nullptr);
    ~TIncidentPeopleDlg() override;

    // Entry buffers, never written themselves.
    Query tqname;
    Query tqAddress;
    Query tqAddrZip;
    Query tqPhoneNumber;
    Query tqAddressType;
    Query tqPhoneType;
    DataSource dsIncidentPeople;
    DataSource dsname;
    DataSource dsAddress;
    DataSource dsAddrZip;
    DataSource dsPhoneNumber;

    IncidentPeopleLookups Lookups;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void bind();
    void sbPersonTypeClick();
    void cbSameAsIncidentClick();
    // The ZIP typed must be five characters; an unlisted one is added after asking for its
    // state and city. False when the ZIP was refused.
    bool ZipCheck();
    void showZip();
    void bbOKClick();
    // The three checks of OK, each made and shown in turn; true when all passed.
    bool checksPassed();
    // Links the shared rows and writes the person, all in one transaction.
    void writePerson();

    TdmNewFireAdmin& dm_;
    std::unique_ptr<Ui::TIncidentPeopleDlg> ui;
    std::unique_ptr<TCodeHandler> codeHandler_;
    bool shown_ = false;
};

} // namespace fire
