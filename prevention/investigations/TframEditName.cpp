/*
 * Edits the name fields of the person row held by the shared people module. The unknown box has
 * two separate paths: any change of its state adjusts the name entry, while a user's click also
 * clears the name in the row. OK and Cancel pass to the module, then hide the frame and emit
 * closed.
 */
#include "prevention/investigations/TframEditName.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvNameEntry.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "ui_TframEditName.h"

namespace fire {

TframEditName::TframEditName(TdmInvPeople& dm, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TframEditName>()), dm_(dm)
{
    ui->setupUi(this);
    for (Query* titles : {&dm_.tqPrefix, &dm_.tqSuffix})
        openIfClosed(*titles);
    Binder::bind(ui->cbUnknownName, &dm_.dsPerson, QStringLiteral("NONAME"), 1, 0);
    ui->gbNameEntry->bind(&dm_.dsPerson, dm_.tqPrefix, dm_.tqSuffix);
    // The box follows the row shown (cancel, another person), the clearing only a click.
    connect(ui->cbUnknownName, &QCheckBox::toggled, ui->gbNameEntry, &InvNameEntry::showUnknown);
    connect(ui->cbUnknownName, &QCheckBox::clicked, this,
            [this](bool unknown) { RunUserAction([&]() { unknownNameClicked(unknown); }); });
    connect(ui->btnOK, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { confirm(); }); });
    connect(ui->btnCancel, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { cancel(); }); });
    // toggled fires only when the state changes, so the state the box already has is applied once
    // by hand.
    ui->gbNameEntry->showUnknown(ui->cbUnknownName->isChecked());
}

TframEditName::~TframEditName()
{
    QuietChildren(this);
}

void TframEditName::unknownNameClicked(bool unknown)
{
    // Unticking writes nothing, so a name cleared by an earlier tick does not come back here.
    if (unknown)
        InvNameEntry::clearName(dm_.tqPerson);
}

void TframEditName::confirm()
{
    dm_.SavePerson();
    hide();
    emit closed();
}

void TframEditName::cancel()
{
    dm_.CancelPerson();
    hide();
    emit closed();
}

} // namespace fire
