/*
 * Shows the people rows of the given module in a read-only grid, with the details of the current
 * person in boxes around it. The constructor opens the query if needed, captions its columns and
 * binds grid and boxes to one data source, so moving in the grid changes what the boxes show. Run
 * then shows the finished window or hands it to a replacement function.
 */
#include "prevention/investigations/TfmInvOtherPeople.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "ui_TfmInvOtherPeople.h"

#include <QHeaderView>

namespace fire {

namespace {

constexpr int invOtherPeopleHelp = 650;

} // namespace

// One function shared by the whole class: once set it serves each later Run until it is cleared.
std::function<int(TfmInvOtherPeople&)> TfmInvOtherPeople::runWindow;

TfmInvOtherPeople::TfmInvOtherPeople(TdmInvPeople& dm, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmInvOtherPeople>())
{
    ui->setupUi(this);
    setProperty("helpContext", invOtherPeopleHelp);
    Query& rows = dm.tqOtherPeople;
    // Opened before the captions below, which are set on the fields of the query.
    openIfClosed(rows);
    DataSource* people = &dm.dsOtherPeople;
    for (const auto& [column, caption] :
         {std::pair{"PERSONTYPE", "Type"}, std::pair{"NAME", "Name"},
          std::pair{"ADDRESS", "Address"}, std::pair{"NOTESFLAG", "Notes"}})
        field(rows, column).displayLabel = QLatin1String(caption);
    ui->dbgOtherPeople->setDataSource(people,
                                      {QStringLiteral("PERSONTYPE"), QStringLiteral("NAME"),
                                       QStringLiteral("ADDRESS"), QStringLiteral("NOTESFLAG")});
    ui->dbgOtherPeople->setReadOnly(true);
    ui->dbgOtherPeople->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->dbgOtherPeople->horizontalHeader()->setStretchLastSection(true);
    // The indexes follow the column order given to setDataSource: 0 is the type, 1 the name, 2 the
    // address. The notes flag, being last, takes the remaining width.
    ui->dbgOtherPeople->setColumnWidth(0, 60);
    ui->dbgOtherPeople->setColumnWidth(1, 220);
    ui->dbgOtherPeople->setColumnWidth(2, 260);
    for (const auto& [edit, column] :
         {std::pair{ui->dbePersonType, "PERSONTYPE"},
          std::pair{ui->dbePersonTypeDesc, "PersonTypeLookup"}, std::pair{ui->dbeName, "NAME"},
          std::pair{ui->dbeAddress, "ADDRESS"}, std::pair{ui->dbeCSZ, "CSZ"},
          std::pair{ui->dbePhone, "PHONE"}, std::pair{ui->dbeSSN, "SSN"},
          std::pair{ui->dbeDOB, "DOB"}})
        Binder::bind(edit, people, QLatin1String(column));
    // Notes kept in the older rich-text form show as their text.
    Binder::bind(ui->dbmNotes, people, QStringLiteral("NOTES"), Qt::PlainText);
    connect(ui->bbClose, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
TfmInvOtherPeople::~TfmInvOtherPeople() = default;

int TfmInvOtherPeople::Run(TfmInvOtherPeople& window)
{
    // Closing with the button ends exec with QDialog::Accepted, and the result is passed on
    // unchanged.
    return runWindow ? runWindow(window) : window.exec();
}

} // namespace fire
