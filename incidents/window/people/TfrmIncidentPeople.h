#pragma once

#include "incidents/window/people/PersonTypeRows.h"
#include "platform/data/DataSet.h"

#include <memory>
#include <QWidget>

namespace Ui {
class TfrmIncidentPeople;
}

namespace fire {

class TdmNewFireAdmin;

// "K - People Involved in Incident": the exposure's people (tqPeople) with insert, view and
// delete. Each step writes at once, after the incident's own rows are stored.
class TfrmIncidentPeople : public QWidget {
    Q_OBJECT

public:
    explicit TfrmIncidentPeople(TdmNewFireAdmin& dm, QWidget* parent = nullptr);
    ~TfrmIncidentPeople() override;

    DataSource dsPeople;

    void sbInsertPersonClick();
    void sbViewPersonClick();
    void sbDeletePersonClick();
    // Reads the list again and shows its columns.
    void ReopenList();

private:
    // Puts tqIncidentPeople on the list's current person; false when there is none.
    bool onCurrentPerson();
    void labelColumns();

    TdmNewFireAdmin& dm_;
    PersonTypeRows typeRows_;
    std::unique_ptr<Ui::TfrmIncidentPeople> ui;
};

} // namespace fire
