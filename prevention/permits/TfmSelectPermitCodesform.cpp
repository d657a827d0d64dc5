/*
 * Gathers permit codes one lookup at a time and keeps them, with their descriptions, for the
 * caller to read after the window closes. The query is defined in the constructor but opened by
 * the first ChooseType, which leaves the caller time to set another database name. Closing with
 * Cancel does not empty the list, so the caller has to check the dialog's result.
 */
#include "prevention/permits/TfmSelectPermitCodesform.h"

#include "core/lookups/TfmLookupDialog.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/text/RtfText.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmSelectPermitCodesform.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace fire {

namespace {

constexpr int selectPermitCodesHelp = 116;

} // namespace

TfmSelectPermitCodesform::TfmSelectPermitCodesform(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmSelectPermitCodesform>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", selectPermitCodesHelp);
    define(tqPermitTypes, fireDatabase, "tqPermitTypes",
           QStringLiteral("SELECT * FROM INSPECTIONCODES\nWHERE CATEGORY = 'PERMIT' and CLASS = "
                          "'0'\nORDER BY CODE;"));
    tqPermitTypes.setDisplayLabels({{"CODE", "Code"}, {"DESCRIPT", "Permit"}});
    runLookup = [](TfmLookupDialog& lookup) { return lookup.exec() == QDialog::Accepted; };
    // Hidden until the first choice, as there is no current type to show before it.
    ui->pnlCurrent->setVisible(false);
    connect(ui->sbtPermitType, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this]() { ChooseType(); }); });
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbHelp, &QPushButton::clicked, this, [this]() {
        QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &help);
    });
}

TfmSelectPermitCodesform::~TfmSelectPermitCodesform()
{
    tqPermitTypes.close();
}

// Opens the query on first use, runs the lookup over it and takes the row it was left on. A
// cancelled lookup or an empty query changes nothing.
void TfmSelectPermitCodesform::ChooseType()
{
    if (!tqPermitTypes.isOpen())
        tqPermitTypes.open();
    TfmLookupDialog lookup(QStringLiteral("Chapter Lookup"), tqPermitTypes,
                           {{QStringLiteral("CODE"), 15}, {QStringLiteral("DESCRIPT"), 50}}, false,
                           selectPermitCodesHelp, this);
    if (!runLookup(lookup) || !onRow(tqPermitTypes))
        return;
    const QString code = trimmedText(tqPermitTypes, "CODE");
    const QString description = RtfText::plainText(text(tqPermitTypes, "DESCRIPT")).trimmed();
    ui->dblcPermitType->setText(code);
    // A code chosen twice is kept once, at its first position: choosing A, B, A gives two items.
    // The boxes below still show A, the latest choice.
    if (!chosen_.contains(code)) {
        chosen_.append(code);
        descriptions_.insert(code, description);
    }
    ui->lblCount->setText(QString::number(chosen_.size()) +
                          (chosen_.size() == 1 ? QStringLiteral(" Item Selected")
                                               : QStringLiteral(" Items Selected")));
    ui->dbeCode->setText(code);
    ui->dbeDescript->setPlainText(description);
    ui->pnlCurrent->setVisible(true);
}

} // namespace fire
