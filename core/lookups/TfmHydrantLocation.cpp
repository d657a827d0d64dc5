/*
 * Lets the user search LOCATION rows, step through the matches or enter a new one, and hands back
 * the key of the chosen location. The first show and Find both ask for criteria and then run
 * Search, which rebuilds the SQL of tqLocation. Moving to another row fires afterScroll, which
 * reopens tqZipCode so that the city and state follow the ZIP code of the row. OK passes the
 * values of the current row to Location, and only when its Execute succeeds are Criteria and
 * LocationID set and the window accepted.
 */
#include "core/lookups/TfmHydrantLocation.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/LikePattern.h"

#include "core/hosts/HelpViewer.h"
#include "core/lookups/TfmHydrantLocateOptions.h"
#include "core/lookups/ZipCodeRule.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UpperCaseInput.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmHydrantLocation.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QShowEvent>

namespace fire {

namespace {

constexpr int hydrantLocationHelp = 341;

// The columns the boxes show; a street number of 0 is none, shown blank.
const QString locationColumns = QStringLiteral(
    "SELECT LOCATION_ID, PRE_DIRECTIONAL, NULLIF(PRIMARY_STREET_NUMBER, 0) AS STREET_NUMBER, "
    "STREET_NAME, STREET_SUFFIX, UNIT_NUMBER, LEGAL_DESCRIPTION, ZIP_CODE FROM LOCATION");

} // namespace

// The queries are declared before their data sources in the class, so each source is given a query
// that is already constructed. Keep that order when adding members.
TfmHydrantLocation::TfmHydrantLocation(QWidget* parent)
    : QDialog(parent), tqLocation(this), tqZipCode(this), dsLocation(&tqLocation),
      dsZipCode(&tqZipCode), ui(std::make_unique<Ui::TfmHydrantLocation>())
{
    ui->setupUi(this);
    ZipCodeRule::restrict(ui->edZip);
    tqLocation.setObjectName(QStringLiteral("tqLocation"));
    tqZipCode.setObjectName(QStringLiteral("tqZipCode"));
    tqLocation.setDatabaseName(fireDatabase);
    // What is typed stays in the window: OK finds or makes the location through TLocation,
    // and a shared location row is never changed in place.
    tqLocation.setCachedUpdates(true);
    tqZipCode.setSql(QStringLiteral("SELECT ZIP_CODE, CITY, STATE FROM ZIP_CODE "
                                    "WHERE ZIP_CODE = :ZIP_CODE"));
    Location.DataBaseName = fireDatabase;
    for (QLineEdit* box : {ui->edPrefix, ui->edStreetName, ui->edSuffix, ui->edUnit, ui->edLegal})
        UpperCaseInput::keep(box);
    // std::pair turns the literals, which differ in length, into const char*, so that the list has
    // one element type. The names are those of the SELECT list, where STREET_NUMBER is the alias
    // that blanks a 0.
    for (const auto& [box, column] :
         {std::pair{ui->edStreetNo, "STREET_NUMBER"}, std::pair{ui->edPrefix, "PRE_DIRECTIONAL"},
          std::pair{ui->edStreetName, "STREET_NAME"}, std::pair{ui->edSuffix, "STREET_SUFFIX"},
          std::pair{ui->edUnit, "UNIT_NUMBER"}, std::pair{ui->edLegal, "LEGAL_DESCRIPTION"},
          std::pair{ui->edZip, "ZIP_CODE"}})
        Binder::bind(box, &dsLocation, QString::fromLatin1(column));
    // The city and state of the ZIP code: the ZIP code file's, not typed here.
    for (QLineEdit* box : {ui->edCity, ui->edstate})
        box->setReadOnly(true);
    Binder::bind(ui->edCity, &dsZipCode, QStringLiteral("CITY"));
    Binder::bind(ui->edstate, &dsZipCode, QStringLiteral("STATE"));
    // A location added starts at the ZIP code that stands for none given; typing where no
    // location matched starts with none.
    tqLocation.onNewRecord = [this](DataSet& location) {
        if (adding_)
            location.fieldByName(QStringLiteral("ZIP_CODE")).setValue(QStringLiteral("99999"));
    };
    tqLocation.afterScroll = [this](DataSet&) { tqLocationAfterScroll(); };
    // Turns a member function into a slot that runs through RunUserAction, so the buttons below
    // share one way of handling errors.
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
        connect(FieldLink::of(box), &FieldLink::left, this, [this] { zipOrUnitLeft(); });
}

TfmHydrantLocation::~TfmHydrantLocation()
{
    // tqZipCode is destroyed before tqLocation, as members go in reverse order. A scroll raised
    // while tqLocation is torn down would otherwise make the handler use a query that is gone.
    tqLocation.afterScroll = nullptr;
}

void TfmHydrantLocation::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        RunUserAction([this] { FormShow(); });
}

void TfmHydrantLocation::FormShow()
{
    // The search runs even when the options are cancelled, with the criteria the caller set.
    AskCriteria();
    Search();
}

void TfmHydrantLocation::AskCriteria()
{
    TfmHydrantLocateOptions options(this);
    options.SetCriteria(Criteria);
    if (options.exec() == QDialog::Accepted)
        Criteria = options.Criteria();
}

// Builds one condition for each criterion that is set and joins them with AND. Street number 120
// with ZIP code 99999 gives WHERE PRIMARY_STREET_NUMBER = :STREET_NUMBER AND ZIP_CODE = :ZIP_CODE,
// and with no criteria there is no WHERE and the whole table is read. The values travel as
// parameters and are never put into the SQL text.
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
    QString sql = locationColumns;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // With a street number given, the matches share that number and sorting by it would order
    // nothing, so they come by LOCATION_ID. That order also serves the search without criteria.
    if (Criteria.StreetNumber == 0 && !conditions.isEmpty())
        sql += QStringLiteral(" ORDER BY PRIMARY_STREET_NUMBER, STREET_NAME");
    else
        sql += QStringLiteral(" ORDER BY LOCATION_ID");
    tqLocation.close();
    tqLocation.setSql(sql);
    // The tests must match those that added the conditions above, since a parameter exists only
    // when its condition is in the SQL. They also have to follow setSql, which brings in the new
    // text.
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
    // Called directly so that the city and state are also brought up to date, here cleared, when
    // the search finds no row.
    tqLocationAfterScroll();
}

void TfmHydrantLocation::tqLocationAfterScroll()
{
    const bool onRow = tqLocation.isOpen() && !tqLocation.isEmpty();
    OpenZipCode(onRow ? trimmedText(tqLocation, "ZIP_CODE") : QString());
}

void TfmHydrantLocation::OpenZipCode(const QString& zip)
{
    tqZipCode.close();
    // Taken from tqLocation on each call, so the ZIP code is looked up in the same database as the
    // location.
    tqZipCode.setDatabaseName(tqLocation.databaseName());
    tqZipCode.paramByName(QStringLiteral("ZIP_CODE")).setValue(zip);
    tqZipCode.open();
}

void TfmHydrantLocation::sbFindClick()
{
    AskCriteria();
    Search();
}

void TfmHydrantLocation::sbAddClick()
{
    // A row of the window's own: blank boxes but the ZIP code, and no city or state.
    if (!tqLocation.isOpen())
        Search();
    {
        // adding_ is true only while append runs, because onNewRecord reads it to tell this row
        // from one started by typing. The rollback resets it even when append throws.
        const QScopedValueRollback adding(adding_, true);
        tqLocation.append();
    }
    // Comes after append, so that the boxes for city and state end up blank whatever the new row's
    // scroll has looked up.
    OpenZipCode(QString());
    ui->edPrefix->setFocus();
}

void TfmHydrantLocation::btnPrevClick()
{
    // The move fires afterScroll, which brings the city and state along; a closed dataset has no
    // row to move from.
    if (tqLocation.isOpen())
        tqLocation.prior();
}

void TfmHydrantLocation::btnNextClick()
{
    if (tqLocation.isOpen())
        tqLocation.next();
}

// CheckZip shows messages and moves the focus, which can make a box report being left again.
// checking_ keeps that from starting a second check inside the first.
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
    // Reads the field and not the box. Leaving Unit checks the same ZIP code, so a bad one is
    // caught there too.
    const QString zip = TypedZip();
    if (zip.size() < ZipCodeRule::Digits) {
        Messages::warning(ZipCodeRule::TooShort());
        ui->edZip->setFocus();
        return false;
    }
    // Found, the boxes show the stored city and state; not found, none.
    OpenZipCode(zip);
    if (!tqZipCode.isEmpty())
        return true;
    if (Messages::show(MessageKind::Information, {},
                       QStringLiteral("Zip Code was not found. Do you wish to add it?"),
                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        ui->edZip->setFocus();
        return false;
    }
    // After Yes the ZIP code stands as typed and the focus is left where the user went.
    return true;
}

QString TfmHydrantLocation::TypedZip() const
{
    return Typed("ZIP_CODE");
}

QString TfmHydrantLocation::Typed(const char* column) const
{
    // A row being entered counts even when the dataset is otherwise empty, hence the test of
    // isEditing.
    const bool onRow = tqLocation.isOpen() && (tqLocation.isEditing() || !tqLocation.isEmpty());
    return onRow ? trimmedText(tqLocation, column) : QString();
}

void TfmHydrantLocation::btnOkClick()
{
    // What the boxes show, in the row.
    if (tqLocation.isOpen())
        tqLocation.updateRecord();
    const QString streetName = Typed("STREET_NAME");
    const QString zip = TypedZip();
    // Without a street name the location has no key text and would come back as no row.
    if (streetName.isEmpty() || zip.size() != ZipCodeRule::Digits) {
        Messages::warning(QStringLiteral("Not all required fields have been set"));
        return;
    }
    Location.DataBaseName = tqLocation.databaseName();
    Location.PreDirectional = Typed("PRE_DIRECTIONAL");
    // Blank, unreadable or negative numbers all become 0, the value for no street number: "-5" and
    // "12A" both give 0, "120" gives 120.
    const int number = Typed("STREET_NUMBER").toInt();
    Location.StreetNumber = number > 0 ? number : 0;
    Location.StreetName = streetName;
    Location.StreetSuffix = Typed("STREET_SUFFIX");
    Location.LegalDescription = Typed("LEGAL_DESCRIPTION");
    Location.ZipCode = zip;
    Location.UnitNumber = Typed("UNIT_NUMBER");
    try {
        Location.Execute();
    } catch (const std::exception&) {
        // The window stays open with what was typed.
        Messages::warning(QStringLiteral("The location could not be saved: ") + Location.LastError);
        return;
    }
    // From here on Typed would return empty texts, so the results come from Location and from the
    // copies made above. The close waits for Execute to succeed, because after a failure the row
    // must still be there to correct.
    tqLocation.close();
    Criteria.LegalDescription = Location.LegalDescription;
    Criteria.Streetname = streetName;
    Criteria.ZipCode = zip;
    Criteria.StreetNumber = Location.StreetNumber;
    LocationID = Location.ID;
    accept();
}

} // namespace fire
