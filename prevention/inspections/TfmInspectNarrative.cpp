/*
 * Lets the user edit and spell-check the remarks of the current inspection. The text box is bound
 * to the REMARKS column of the shared dmOccupancy, which must exist before the dialog is built;
 * the buttons that close the dialog save nothing here.
 */
#include "prevention/inspections/TfmInspectNarrative.h"

#include "core/util/SpellDictionary.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "ui_TfmInspectNarrative.h"

namespace fire {

namespace {

constexpr int remarksLimit = 10000;

} // namespace

TfmInspectNarrative::TfmInspectNarrative(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmInspectNarrative>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", 70);
    AttachCustomDictionary(spell_);
    spellCheck = [this](const QString& text) {
        spell_.CheckText(text);
        return spell_.Text();
    };
    Binder::bind(ui->dbmRemarks, &dmOccupancy->dsInspections, QStringLiteral("REMARKS"));
    connect(ui->sbSpellCheck, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { sbSpellCheckClick(); }); });
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmInspectNarrative::~TfmInspectNarrative()
{
    QuietChildren(this);
}

void TfmInspectNarrative::sbSpellCheckClick()
{
    const QString remarks = ui->dbmRemarks->toPlainText().trimmed();
    // The limit itself is refused: 9,999 characters pass and 10,000 do not, counted after
    // trimming. A refused text is neither checked nor written back.
    if (remarks.size() >= remarksLimit) {
        Messages::information(QStringLiteral("Remarks text may not exceed 10,000 characters."));
        return;
    }
    const QString checked = spellCheck(remarks);
    // The trimmed and checked text goes into the inspection row rather than directly into the text
    // box.
    setChanged(dmOccupancy->tqInspections, "REMARKS", checked);
}

} // namespace fire
