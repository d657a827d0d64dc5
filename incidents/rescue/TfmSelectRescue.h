#pragma once

#include "incidents/modules/PersonModuleRows.h"

#include <memory>
#include <QDialog>

class QAction;

namespace Ui {
class TfmSelectRescue;
}

namespace fire {

class TdmRescue;

// "Select Rescue Record": the exposure's victims, people of type "V". A double click opens
// the victim's rescue record, Delete removes it (the victim stays).
class TfmSelectRescue : public QDialog {
    Q_OBJECT

public:
    explicit TfmSelectRescue(TdmRescue& dm, QWidget* parent = nullptr);
    ~TfmSelectRescue() override;

    // Opens the list modally over owner for the exposure current in the incident data module.
    static void Show(TdmRescue& dm, QWidget* owner);

    QAction* miDeletePerson = nullptr;
    QAction* miExit = nullptr;
    QAction* miAbout = nullptr;

    void done(int result) override;

private:
    void reopenList();
    void dbgRescueDblClick(int row);
    void sbDeleteClick();

    TdmRescue& dm_;
    std::unique_ptr<Ui::TfmSelectRescue> ui;
    // The exposure's rescue records as read with the list (and after a record's window).
    PersonModuleRows rescues_{QStringLiteral("RESCUE")};
};

} // namespace fire
