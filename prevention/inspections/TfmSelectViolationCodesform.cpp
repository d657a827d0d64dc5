/*
 * Lets the user pick violation codes by narrowing from a code set to a chapter to single codes.
 * The queries belong to the shared dmInspectionViolationCodes: each choice closes the queries that
 * depend on it, sets their parameters and opens them again, and the lookup dialogs browse the
 * results. Picked codes gather in chosen_, which the caller reads through Chosen() together with
 * CodeSet(). The data module must exist before the dialog is built.
 */
#include "prevention/inspections/TfmSelectViolationCodesform.h"

#include "core/lookups/TfmLookupDialog.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/text/RtfText.h"
#include "platform/ui/UserAction.h"
#include "prevention/inspections/CodeSetBox.h"
#include "prevention/inspections/TdmInspectionViolationCodes.h"
#include "ui_TfmSelectViolationCodesform.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace fire {

namespace {

constexpr int selectViolationCodesHelp = 113;

} // namespace

TfmSelectViolationCodesform::TfmSelectViolationCodesform(const QString& codeSet, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmSelectViolationCodesform>()), codeSet_(codeSet)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", selectViolationCodesHelp);
    runLookup = [](TfmLookupDialog& lookup) { return lookup.exec() == QDialog::Accepted; };
    // Qt emits activated for a user's choice only, not for setCurrentIndex; filling_ is a second
    // guard while the code itself fills or sets the box.
    connect(ui->dblcInspCodeSet, &QComboBox::activated, this, [this](int index) {
        if (!filling_ && index >= 0)
            RunUserAction([&]() { SetCodeSet(ui->dblcInspCodeSet->itemData(index).toString()); });
    });
    connect(ui->sbtChapter, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this]() { ChooseChapter(); }); });
    connect(ui->sbtViolationCode, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this]() { ChooseCode(); }); });
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbHelp, &QPushButton::clicked, this, [this]() {
        // Sends the dialog an F1 key press, so the button takes the same route to help as the
        // keyboard.
        QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &help);
    });
    // Runs during construction, so the code set and its queries are set up before the dialog is
    // shown.
    RunUserAction([this]() { FormShow(); });
}

TfmSelectViolationCodesform::~TfmSelectViolationCodesform()
{
    // The data module may already be gone when the dialog is destroyed. Only the detail query is
    // closed; the others stay open for further use.
    if (dmInspectionViolationCodes)
        dmInspectionViolationCodes->tqDetail.close();
}

void TfmSelectViolationCodesform::fillCodeSets()
{
    Query& sets = dmInspectionViolationCodes->tqInspCodeSet;
    if (!sets.isOpen())
        sets.open();
    filling_ = true;
    CodeSetBox::fill(ui->dblcInspCodeSet, sets);
    filling_ = false;
}

void TfmSelectViolationCodesform::FormShow()
{
    fillCodeSets();
    SetCodeSet(codeSet_);
}

void TfmSelectViolationCodesform::SetCodeSet(const QString& codeSet)
{
    TdmInspectionViolationCodes& book = *dmInspectionViolationCodes;
    // FormShow passes codeSet_ itself, so the argument may be this very member. Assigning it to
    // itself is harmless, but clearing codeSet_ first would empty the argument too.
    codeSet_ = codeSet;
    filling_ = true;
    ui->dbebInspCodeSet->setText(codeSet);
    // An unknown code set gives index -1, which leaves the box without a selection while the edit
    // field still shows the value.
    ui->dblcInspCodeSet->setCurrentIndex(ui->dblcInspCodeSet->findData(codeSet));
    filling_ = false;
    ui->edChapter->clear();
    ui->edViolationCode->clear();
    ui->dbreDetails->clear();
    ui->lbChosen->clear();
    chosen_.clear();
    // All three are closed before the new code set goes in, so none keeps rows of the old one. The
    // detail query then stays closed until a code is chosen.
    for (Query* query : {&book.tqDetail, &book.tqViolationCodes, &book.tqCodeHdg}) {
        query->close();
        query->paramByName(QStringLiteral("CODESOURCEID")).setAsString(codeSet);
    }
    // Resets the chapter as well, so the chapter picked in the previous code set does not carry
    // over.
    book.tqViolationCodes.paramByName(QStringLiteral("CODE")).setAsString(QString());
    book.tqCodeHdg.open();
    book.tqViolationCodes.open();
}

void TfmSelectViolationCodesform::ChooseChapter()
{
    TdmInspectionViolationCodes& book = *dmInspectionViolationCodes;
    if (!book.tqCodeHdg.isOpen())
        book.tqCodeHdg.open();
    TfmLookupDialog lookup(QStringLiteral("Chapter Lookup"), book.tqCodeHdg,
                           {{QStringLiteral("DESCRIPT"), 50}, {QStringLiteral("CODE"), 15}}, false,
                           selectViolationCodesHelp, this);
    // A cancelled lookup or an empty list leaves the earlier chapter and code as they were.
    if (!runLookup(lookup) || !onRow(book.tqCodeHdg))
        return;
    const QString chapter = trimmedText(book.tqCodeHdg, "CODE");
    ui->edChapter->setText(chapter);
    // The code and its details belong to the old chapter and go, but the chosen list stays, so
    // codes can be gathered from several chapters.
    ui->edViolationCode->clear();
    ui->dbreDetails->clear();
    book.tqDetail.close();
    book.tqViolationCodes.close();
    book.tqViolationCodes.paramByName(QStringLiteral("CODE")).setAsString(chapter);
    book.tqViolationCodes.open();
}

void TfmSelectViolationCodesform::ChooseCode()
{
    TdmInspectionViolationCodes& book = *dmInspectionViolationCodes;
    Query& codes = book.tqViolationCodes;
    if (!codes.isOpen())
        codes.open();
    TfmLookupDialog lookup(QStringLiteral("Violation Code Lookup"), codes,
                           {{QStringLiteral("CODE"), 15}, {QStringLiteral("DESCRIPT"), 100}}, false,
                           selectViolationCodesHelp, this);
    if (!runLookup(lookup) || !onRow(codes))
        return;
    const QString code = trimmedText(codes, "CODE");
    Query& detail = book.tqDetail;
    detail.close();
    // Category and class come from the picked row and the code set from the dialog; together with
    // the code they select the detail text.
    detail.paramByName(QStringLiteral("CATEGORY")).setAsString(text(codes, "CATEGORY"));
    detail.paramByName(QStringLiteral("CLASS")).setAsString(text(codes, "CLASS"));
    detail.paramByName(QStringLiteral("CODE")).setAsString(code);
    detail.paramByName(QStringLiteral("CODESOURCEID")).setAsString(codeSet_);
    detail.open();
    ui->edViolationCode->setText(code);
    // Without a detail row the text box is emptied, yet the code still counts as chosen.
    ui->dbreDetails->setPlainText(onRow(detail) ? RtfText::plainText(text(detail, "DESCRIPT"))
                                                : QString());
    // Picking a code again shows its details but does not add it twice: A, B, A leaves A, B. The
    // string list and the list box grow together and so stay in the same order.
    if (!chosen_.contains(code)) {
        chosen_.append(code);
        ui->lbChosen->addItem(code);
    }
}

} // namespace fire
