/*
 * Edits the name fields directly in the E911 record that dm shares with the caller. Nothing is
 * saved here: OK posts the box in focus to the record, while Cancel only closes the window and
 * undoes nothing. The caller must therefore call CancelE911 after a rejection, as
 * TfmEditE911::sbBusinessClick does.
 */
#include "incidents/e911/TfmEditBusinessName.h"

#include "incidents/e911/TdmE911.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UpperCaseInput.h"
#include "ui_TfmEditBusinessName.h"

namespace fire {

TfmEditBusinessName::TfmEditBusinessName(TdmE911& dm, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmEditBusinessName>())
{
    ui->setupUi(this);
    DataSource* source = &dm.dsE911;
    Binder::bind(ui->dbeBusId, source, QStringLiteral("BUSINESS_ID"))->setReadOnly(true);
    const std::pair<QLineEdit*, const char*> edits[] = {{ui->dbeBusinessName, "DBA"},
                                                        {ui->dbeLastName, "LAST_NAME"},
                                                        {ui->dbeFirstName, "FIRST_NAME"},
                                                        {ui->dbeMI, "MIDDLE_NAME"}};
    for (const auto& [edit, fieldName] : edits) {
        Binder::bind(edit, source, QString::fromLatin1(fieldName));
        UpperCaseInput::keep(edit);
    }
    connect(ui->bbOK, &QPushButton::clicked, this, [this, &dm]() {
        // What is typed in the box that has the focus counts.
        dm.cdsE911.updateRecord();
        accept();
    });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TfmEditBusinessName::~TfmEditBusinessName() = default;

} // namespace fire
