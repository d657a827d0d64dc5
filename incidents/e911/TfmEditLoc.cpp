/*
 * Edits the call address directly in the E911 record shared through dm_, and shows City and State
 * for the ZIP code in the box. As in the business name window, OK posts the box in focus without
 * saving, and the caller undoes the changes after Cancel. City and State pass through members of
 * dm_, so each lookup overwrites the previous one there.
 */
#include "incidents/e911/TfmEditLoc.h"

#include "core/lookups/ZipCodeRule.h"
#include "incidents/e911/TdmE911.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UpperCaseInput.h"
#include "ui_TfmEditLoc.h"

namespace fire {

TfmEditLoc::TfmEditLoc(TdmE911& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmEditLoc>())
{
    ui->setupUi(this);
    ZipCodeRule::restrict(ui->dbeZipCode);
    DataSource* source = &dm_.dsE911;
    Binder::bind(ui->dbeLocId, source, QStringLiteral("LOCATION_ID"))->setReadOnly(true);
    const std::pair<QLineEdit*, const char*> edits[] = {{ui->dbeStreetNo, "PRIMARY_STREET_NUMBER"},
                                                        {ui->dbePre, "PRE_DIRECTIONAL"},
                                                        {ui->dbeStreetName, "STREET_NAME"},
                                                        {ui->dbeType, "STREET_SUFFIX"},
                                                        {ui->dbePost, "POST_DIRECTIONAL"},
                                                        {ui->dbeAptNo, "UNIT_NUMBER"},
                                                        {ui->dbeZipCode, "ZIP_CODE"}};
    for (const auto& [edit, fieldName] : edits) {
        Binder::bind(edit, source, QString::fromLatin1(fieldName));
        UpperCaseInput::keep(edit);
    }
    // textChanged also reports text set by the program, so a ZIP code that arrives from the record
    // is looked up like a typed one.
    connect(ui->dbeZipCode, &QLineEdit::textChanged, this, &TfmEditLoc::showZip);
    connect(ui->bbOK, &QPushButton::clicked, this, [this]() {
        // What is typed in the box that has the focus counts.
        dm_.cdsE911.updateRecord();
        accept();
    });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmEditLoc::~TfmEditLoc() = default;

void TfmEditLoc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A ZIP code already in the box when the window opens need not raise textChanged again, so it
    // is looked up once here.
    showZip(ui->dbeZipCode->text());
}

void TfmEditLoc::showZip(const QString& zip)
{
    // Must run before the two reads below, which take its answer from dm_.
    dm_.ShowZip(zip);
    ui->edCity->setText(dm_.City);
    ui->edState->setText(dm_.State);
}

} // namespace fire
