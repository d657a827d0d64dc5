/*
 * Edits the current row of the given data source through bound controls. The dialog neither posts
 * nor cancels that row: the caller does so from the result of exec. bbOKClick lets the dialog end
 * with accept only when the state is empty or found among the state codes.
 */
#include "incidents/window/TfmEditAid.h"
#include "platform/data/Database.h"

#include "core/codes/TdmFireCodes.h"
#include "platform/data/Field.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RequiredFields.h"
#include "ui_TfmEditAid.h"

namespace fire {

const QString TfmEditAid::InvalidState =
    QStringLiteral("Entered State is not a valid 2-letter state code.");

TfmEditAid::TfmEditAid(DataSource* aid, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmEditAid>()),
      tqFD(fireDatabase, QStringLiteral("SELECT FDID, NAME FROM FD ORDER BY NAME"))
{
    ui->setupUi(this);
    tqFD.setObjectName(QStringLiteral("tqFD"));
    tqFD.open();
    Binder::bind(ui->cbFDID, aid, QStringLiteral("FDIDAID"),
                 LookupList{&tqFD, QStringLiteral("FDID"), QStringLiteral("FDID;NAME")});
    Binder::bind(ui->edState, aid, QStringLiteral("FDIDSTATE"));
    Binder::bind(ui->edIncidentNo, aid, QStringLiteral("DEPARTMENTALINCIDENTNO"));
    connect(ui->bbOK, &QPushButton::clicked, this, [this] { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmEditAid::~TfmEditAid() = default;

void TfmEditAid::bbOKClick()
{
    // A state that is so far only typed is put into the row first, so that the row holds it when
    // the caller posts.
    if (FieldLink* link = FieldLink::of(ui->edState); link && link->isModified())
        link->updateRecord();
    const QString state = ui->edState->text().trimmed();
    Query& states = dmFireCodes->tqFCState;
    if (!states.isOpen())
        states.open();
    if (!state.isEmpty() && !states.locate(QStringLiteral("CODE"), state)) {
        RequiredFields::paintLabel(ui->lblState, Qt::red);
        Messages::information(InvalidState);
        ui->edState->setFocus();
        return;
    }
    // This takes away the red of an earlier refusal.
    RequiredFields::paintLabel(ui->lblState, palette().color(QPalette::WindowText));
    accept();
}

} // namespace fire
