/*
 * Edits one permit line in place: the controls are bound to the line dataset of the shared
 * occupancy module, so typing goes to that dataset and not to copies held here. The permit type
 * can be picked from a browser, which fills code and description together, or typed, in which case
 * leaving the box looks the description up. OK spell checks the purpose and accepts; posting or
 * saving the line is left to whoever opened the dialog.
 */
#include "prevention/permits/TPermitListDlg.h"

#include "core/util/SpellDictionary.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/text/RtfText.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "ui_TPermitListDlg.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace fire {

namespace {

constexpr int permitLineHelp = 115;
constexpr int permitDescriptionLength = 80;

} // namespace

// dmOccupancy must exist before the dialog is built, because the controls are bound to its data
// source here.
TPermitListDlg::TPermitListDlg(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TPermitListDlg>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", permitLineHelp);
    PermitTypes.DataBaseName = fireDatabase;
    PermitTypes.Owner = this;
    runPicker = [](TPermitTypeBrowser& picker) { return picker.Execute(); };
    AttachCustomDictionary(spell_);
    spellCheck = [this](const QString& text) {
        spell_.CheckText(text);
        return spell_.Text();
    };
    DataSource* line = &dmOccupancy->dsPermitList;
    Binder::bind(ui->dbePermitNo, line, QStringLiteral("BLANKETPERMITNO"));
    Binder::bind(ui->dbebPermitType, line, QStringLiteral("PERMITTYPE"));
    Binder::bind(ui->dbePermitDescript, line, QStringLiteral("PERMITDESCRIPT"));
    Binder::bind(ui->dbeFee, line, QStringLiteral("PERMITFEE"));
    Binder::bind(ui->wwdtpIssueDate, line, QStringLiteral("PERMITDATE"));
    Binder::bind(ui->wwdtpExpirationDate, line, QStringLiteral("EXPIRATIONDATE"));
    Binder::bind(ui->dbmPurpose, line, QStringLiteral("PURPOSE"));
    connect(ui->sbtPermitType, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this]() { sbtPermitTypeClick(); }); });
    connect(ui->dbebPermitType, &QLineEdit::editingFinished, this,
            [this]() { RunUserAction([this]() { dbebPermitTypeExit(); }); });
    connect(ui->bbOK, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { bbOKClick(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbHelp, &QPushButton::clicked, this, [this]() {
        // The button sends the dialog an F1 key press, so that help takes the same path as the
        // key.
        QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &help);
    });
}

TPermitListDlg::~TPermitListDlg()
{
    QuietChildren(this);
}

void TPermitListDlg::sbtPermitTypeClick()
{
    // A cancelled picker or an empty selection leaves the line as it was.
    if (!runPicker(PermitTypes) || PermitTypes.Selected.isEmpty())
        return;
    Query& line = dmOccupancy->tqPermitList;
    if (!line.isEditing())
        line.edit();
    // Only the first code selected is used, cut to 15 characters; the description is replaced even
    // when one was there.
    field(line, "PERMITTYPE").setValue(PermitTypes.Selected.first().left(15));
    field(line, "PERMITDESCRIPT").setValue(PermitTypes.Description.left(permitDescriptionLength));
}

void TPermitListDlg::dbebPermitTypeExit()
{
    Query& line = dmOccupancy->tqPermitList;
    // A description already present is kept, so leaving the box never overwrites the user's own
    // wording.
    if (!onRow(line) || !trimmedText(line, "PERMITDESCRIPT").isEmpty())
        return;
    const QString code = ui->dbebPermitType->text().trimmed();
    if (code.isEmpty())
        return;
    Query& type = dmOccupancy->tqViewPermits;
    // Closed before the parameter changes, so that opening it reads the row for the code just
    // typed.
    type.close();
    type.paramByName(QStringLiteral("CODE")).setAsString(code);
    type.open();
    // An unknown code is accepted and simply leaves the description empty. A known one gives its
    // text without rich formatting, cut after trimming: of 95 characters the first 80 stay.
    if (onRow(type))
        setChanged(
            line, "PERMITDESCRIPT",
            RtfText::plainText(text(type, "DESCRIPT")).trimmed().left(permitDescriptionLength));
    type.close();
}

void TPermitListDlg::bbOKClick()
{
    const QString purpose = ui->dbmPurpose->toPlainText();
    // A blank purpose skips the check and leaves the field untouched.
    if (!purpose.trimmed().isEmpty()) {
        const QString checked = spellCheck(purpose);
        setChanged(dmOccupancy->tqPermitList, "PURPOSE", checked);
    }
    accept();
}

} // namespace fire
