#pragma once

#include "incidents/modules/PersonModuleRows.h"

#include <memory>
#include <QDialog>

class QAction;

namespace Ui {
class TfrmCivCasualtySelect;
}

namespace fire {

class TdmNewFireAdmin;

// "Select Civilian Casualty Dialog": the exposure's people of type "C". A double click
// opens the casualty of the person, Delete removes it (the person stays).
class TfrmCivCasualtySelect : public QDialog {
    Q_OBJECT

public:
    explicit TfrmCivCasualtySelect(TdmNewFireAdmin& dm, QWidget* parent = nullptr);
    ~TfrmCivCasualtySelect() override;

    // Opens the list modally over owner for the incident current in the data module.
    static void Show(TdmNewFireAdmin& dm, QWidget* owner);

    QAction* miDeletePerson = nullptr;
    QAction* miExit = nullptr;
    QAction* miAbout = nullptr;

private:
    void buildMenu();
    void reopenList();
    void dbgCasualtiesDblClick();
    void sbDeleteClick();

    TdmNewFireAdmin& dm_;
    // The exposure's casualty records as read with the list (and after a record's window).
    PersonModuleRows casualties_{QStringLiteral("CIVILIAN_CASUALTY")};
    std::unique_ptr<Ui::TfrmCivCasualtySelect> ui;
};

} // namespace fire
