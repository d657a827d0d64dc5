/*
 * Edits the mobile property row in a dialog whose controls are bound straight to tqMobile. Typed
 * values reach the data set through the data source, and closing the dialog brings in whatever is
 * still in a control. The dialog itself neither posts nor cancels the row; that is left to the
 * owner of the data module.
 */
#include "incidents/fire/TMobilePropertyDlg.h"

#include "core/codes/TCodeHandler.h"
#include "core/codes/TdmFireCodes.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/ui/Binder.h"
#include "ui_TMobilePropertyDlg.h"

namespace fire {

TMobilePropertyDlg::TMobilePropertyDlg(TdmNewFireAdmin& dm, TCodeHandler& codes, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TMobilePropertyDlg>())
{
    ui->setupUi(this);
    dsMobile.setDataSet(&dm_.tqMobile);
    dm_.tqMobile.open();
    // Opens each code list as it is bound, so the lookup has its rows when the dialog appears.
    const auto codeList = [](Query& list) {
        list.open();
        return LookupList{&list, QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")};
    };
    Binder::bind(ui->dbePropertyType, &dsMobile, QStringLiteral("PROPERTYTYPE"));
    // Shares its field with the edit above, so the type can be typed as a code or chosen by
    // description.
    Binder::bind(ui->dblcPropertyType, &dsMobile, QStringLiteral("PROPERTYTYPE"),
                 codeList(dmFireCodes->tqFCMobileType));
    Binder::bind(ui->dbeMake, &dsMobile, QStringLiteral("MAKE"));
    Binder::bind(ui->dblcMake, &dsMobile, QStringLiteral("MAKE"),
                 codeList(dmFireCodes->tqFCMobileMke));
    Binder::bind(ui->dbeModel, &dsMobile, QStringLiteral("MODEL"));
    Binder::bind(ui->dbeMobileYear, &dsMobile, QStringLiteral("MOBILEYEAR"));
    Binder::bind(ui->dbePlate, &dsMobile, QStringLiteral("PLATE"));
    Binder::bind(ui->dbeState, &dsMobile, QStringLiteral("STATE"));
    Binder::bind(ui->dbeVIN, &dsMobile, QStringLiteral("VIN"));
    // The code buttons only show their lists.
    connect(ui->sbPropertyType, &QToolButton::clicked, this,
            [&codes]() { codes.Pick(QStringLiteral("MOBILE PROPERTY TYPE")); });
    // The handler keeps a reference to codes, which therefore has to outlive the dialog.
    connect(ui->sbMake, &QToolButton::clicked, this,
            [&codes]() { codes.Pick(QStringLiteral("MOBILE PROPERTY MAKE")); });
    // Both buttons end in done(), so the two ways out differ just in the result handed to the
    // caller.
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TMobilePropertyDlg::~TMobilePropertyDlg() = default;

void TMobilePropertyDlg::done(int result)
{
    // What was typed stays, whichever button closed the dialog.
    dm_.tqMobile.updateRecord();
    QDialog::done(result);
}

} // namespace fire
