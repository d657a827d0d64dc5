#include "core/lookups/TfmHydrantLocation.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/LikePattern.h"

#include "core/hosts/HelpViewer.h"
#include "core/lookups/TfmHydrantLocateOptions.h"
#include "core/lookups/ZipCodeRule.h"
#include "platform/ui/LeaveHook.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UpperCaseInput.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmHydrantLocation.h"

#include <QApplication>
#include <QIntValidator>
#include <QScopedValueRollback>
#include <QShowEvent>

namespace fire {

namespace {

constexpr int hydrantLocationHelp = 341;

} // namespace

TfmHydrantLocation::TfmHydrantLocation(QWidget* parent)
    : QDialog(parent), tqLocation(this), tqZipCode(this),
      ui(std::make_unique<Ui::TfmHydrantLocation>())
{
    ui->setupUi(this);
    ZipCodeRule::restrict(ui->edZip);
    tqLocation.setObjectName(QStringLiteral("tqLocation"));
    tqZipCode.setObjectName(QStringLiteral("tqZipCode"));
    tqLocation.setDatabaseName(fireDatabase);
    tqZipCode.setSql(QStringLiteral("SELECT ZIP_CODE, CITY, STATE FROM ZIP_CODE "
                                    "WHERE ZIP_CODE = :ZIP_CODE"));
    Location.DataBaseName = fireDatabase;
    for (QLineEdit* box : {ui->edPrefix, ui->edStreetName, ui->edSuffix, ui->edUnit, ui->edLegal})
        UpperCaseInput::keep(box);
    ui->edStreetNo->setValidator(new QIntValidator(0, 999999999, ui->edStreetNo));
    tqLocation.afterScroll = [this](DataSet&) { tqLocationAfterScroll(); };
    const auto guarded = [this](void (TfmHydrantLocation::*handler)()) {
        return [this, handler] { RunUserAction([this, handler] { (this->*handler)(); }); };
    };
    connect(ui->sbFind, &QToolButton::clicked, this, guarded(&TfmHydrantLocation::sbFindClick));
    connect(ui->sbAdd, &QToolButton::clicked, this, guarded(&TfmHydrantLocation::sbAddClick));
    connect(ui->btnOk, &QPushButton::clicked, this, guarded(&TfmHydrantLocation::btnOkClick));
    connect(ui->btnPrev, &QPushButton::clicked, this, guarded(&TfmHydrantLocation::btnPrevClick));
    connect(ui->btnNext, &QPushButton::clicked, this, guarded(&TfmHydrantLocation::btnNextClick));
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnHelp, &QPushButton::clicked, this,
            [this] { HelpViewer::showTopic(hydrantLocationHelp, this); });
    for (QLineEdit* box : {ui->edZip, ui->edUnit})
        connect(LeaveHook::of(box), &LeaveHook::left, this, [this] { zipOrUnitLeft(); });
}

TfmHydrantLocation::~TfmHydrantLocation()
{
    tqLocation.afterScroll = nullptr;
}

QList<QLineEdit*> TfmHydrantLocation::Boxes() const
{
    return {ui->edStreetNo, ui->edPrefix, ui->edStreetName, ui->edSuffix, ui->edUnit,
            ui->edLegal,    ui->edCity,   ui->edstate,      ui->edZip};
}

void TfmHydrantLocation::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        RunUserAction([this] { FormShow(); });
}

void TfmHydrantLocation::FormShow()
{
    AskCriteria();
    ClearBoxes();
    Search();
}

void TfmHydrantLocation::AskCriteria()
{
    TfmHydrantLocateOptions options(this);
    options.SetCriteria(Criteria);
    if (options.exec() == QDialog::Accepted)
        Criteria = options.Criteria();
}

void TfmHydrantLocation::ClearBoxes()
{
    for (QLineEdit* box : Boxes())
        box->clear();
}

void TfmHydrantLocation::Search()
{
    QStringList conditions;
    if (Criteria.StreetNumber != 0)
        conditions << QStringLiteral("PRIMARY_STREET_NUMBER = :STREET_NUMBER");
    // Begins with the text ('%' and '_' are no wildcards) whatever the case it was typed or
    // kept in, and the index computed by the column in capitals finds it.
    if (!Criteria.Streetname.isEmpty())
        conditions << LikePattern::beginsWithAnyCase(QStringLiteral("STREET_NAME"),
                                                     QStringLiteral("STREET_NAME"), 30);
    if (!Criteria.LegalDescription.isEmpty())
        conditions << LikePattern::beginsWithAnyCase(QStringLiteral("LEGAL_DESCRIPTION"),
                                                     QStringLiteral("LEGAL_DESCRIPTION"), 50);
    if (!Criteria.ZipCode.isEmpty())
        conditions << QStringLiteral("ZIP_CODE = :ZIP_CODE");
    QString sql = QStringLiteral("SELECT * FROM LOCATION");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    if (Criteria.StreetNumber == 0 && !conditions.isEmpty())
        sql += QStringLiteral(" ORDER BY PRIMARY_STREET_NUMBER, STREET_NAME");
    else
        sql += QStringLiteral(" ORDER BY LOCATION_ID");
    tqLocation.close();
    tqLocation.setSql(sql);
    if (Criteria.StreetNumber != 0)
        tqLocation.paramByName(QStringLiteral("STREET_NUMBER")).setValue(Criteria.StreetNumber);
    if (!Criteria.Streetname.isEmpty())
        tqLocation.paramByName(QStringLiteral("STREET_NAME")).setValue(Criteria.Streetname);
    if (!Criteria.LegalDescription.isEmpty())
        tqLocation.paramByName(QStringLiteral("LEGAL_DESCRIPTION"))
            .setValue(Criteria.LegalDescription);
    if (!Criteria.ZipCode.isEmpty())
        tqLocation.paramByName(QStringLiteral("ZIP_CODE")).setValue(Criteria.ZipCode);
    tqLocation.open();
    tqLocation.first();
    tqLocationAfterScroll();
}

void TfmHydrantLocation::tqLocationAfterScroll()
{
    ClearBoxes();
    if (!tqLocation.isOpen() || tqLocation.isEmpty())
        return;
    ui->edPrefix->setText(trimmedText(tqLocation, "PRE_DIRECTIONAL"));
    const int number = tqLocation.fieldByName(QStringLiteral("PRIMARY_STREET_NUMBER")).asInteger();
    if (number != 0)
        ui->edStreetNo->setText(QString::number(number));
    ui->edStreetName->setText(trimmedText(tqLocation, "STREET_NAME"));
    ui->edSuffix->setText(trimmedText(tqLocation, "STREET_SUFFIX"));
    ui->edZip->setText(trimmedText(tqLocation, "ZIP_CODE"));
    ui->edLegal->setText(trimmedText(tqLocation, "LEGAL_DESCRIPTION"));
    ui->edUnit->setText(trimmedText(tqLocation, "UNIT_NUMBER"));
    tqZipCode.close();
    tqZipCode.setDatabaseName(tqLocation.databaseName());
    tqZipCode.paramByName(QStringLiteral("ZIP_CODE")).setValue(trimmedText(tqLocation, "ZIP_CODE"));
    tqZipCode.open();
    if (!tqZipCode.isEmpty()) {
        ui->edCity->setText(trimmedText(tqZipCode, "CITY"));
        ui->edstate->setText(trimmedText(tqZipCode, "STATE"));
    }
}

void TfmHydrantLocation::sbFindClick()
{
    AskCriteria();
    Search();
}

void TfmHydrantLocation::sbAddClick()
{
    ClearBoxes();
    ui->edZip->setText(QStringLiteral("99999"));
    ui->edPrefix->setFocus();
}

void TfmHydrantLocation::btnPrevClick()
{
    if (tqLocation.isOpen())
        tqLocation.prior();
}

void TfmHydrantLocation::btnNextClick()
{
    if (tqLocation.isOpen())
        tqLocation.next();
}

void TfmHydrantLocation::zipOrUnitLeft()
{
    // Going to Cancel is no leaving of the box.
    if (checking_ || QApplication::focusWidget() == ui->btnCancel)
        return;
    RunUserAction([this] { CheckZip(); });
}

bool TfmHydrantLocation::CheckZip()
{
    const QScopedValueRollback busy(checking_, true);
    const QString zip = ui->edZip->text().trimmed();
    if (zip.size() < ZipCodeRule::Digits) {
        Messages::warning(ZipCodeRule::TooShort());
        ui->edZip->setFocus();
        return false;
    }
    tqZipCode.close();
    tqZipCode.setDatabaseName(tqLocation.databaseName());
    tqZipCode.paramByName(QStringLiteral("ZIP_CODE")).setValue(zip);
    tqZipCode.open();
    if (!tqZipCode.isEmpty()) {
        ui->edZip->setText(trimmedText(tqZipCode, "ZIP_CODE"));
        ui->edCity->setText(trimmedText(tqZipCode, "CITY"));
        ui->edstate->setText(trimmedText(tqZipCode, "STATE"));
        return true;
    }
    ui->edCity->clear();
    ui->edstate->clear();
    if (Messages::show(MessageKind::Information, {},
                       QStringLiteral("Zip Code was not found. Do you wish to add it?"),
                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        ui->edZip->setFocus();
        return false;
    }
    return true;
}

void TfmHydrantLocation::btnOkClick()
{
    const QString streetName = ui->edStreetName->text().trimmed();
    const QString zip = ui->edZip->text().trimmed();
    // Without a street name the location has no key text and would come back as no row.
    if (streetName.isEmpty() || zip.size() != ZipCodeRule::Digits) {
        Messages::warning(QStringLiteral("Not all required fields have been set"));
        return;
    }
    Location.DataBaseName = tqLocation.databaseName();
    Location.PreDirectional = ui->edPrefix->text().trimmed();
    const int number = ui->edStreetNo->text().trimmed().toInt();
    Location.StreetNumber = number > 0 ? number : 0;
    Location.StreetName = streetName;
    Location.StreetSuffix = ui->edSuffix->text().trimmed();
    Location.LegalDescription = ui->edLegal->text().trimmed();
    Location.ZipCode = zip;
    Location.UnitNumber = ui->edUnit->text().trimmed();
    try {
        Location.Execute();
    } catch (const std::exception&) {
        // The window stays open with what was typed.
        Messages::warning(QStringLiteral("The location could not be saved: ") + Location.LastError);
        return;
    }
    tqLocation.close();
    Criteria.LegalDescription = Location.LegalDescription;
    Criteria.Streetname = streetName;
    Criteria.ZipCode = zip;
    Criteria.StreetNumber = Location.StreetNumber;
    LocationID = Location.ID;
    accept();
}

} // namespace fire
