/*
 * Edits one battalion at a time through the tables of a data module that the caller owns. Insert
 * and Find load a battalion and enable the panels; Delete, or a search that locates nothing,
 * closes the tables and disables them. Pending edits are saved before another battalion is loaded
 * or an assignment dialog opens, so those steps start from written data. OK saves before it
 * accepts, and every other result is cancelled in done().
 */
#include "core/organisation/TfmBatallion.h"
#include "platform/data/Database.h"
#include "platform/ui/UserAction.h"

#include "core/app/TUserPref.h"
#include "core/hosts/HelpViewer.h"
#include "core/organisation/TdmBatallion.h"
#include "core/organisation/TfmBatallionSearch.h"
#include "core/organisation/TfmCompanySelect.h"
#include "core/organisation/TfmDistrictSelect.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "ui_TfmBatallion.h"

#include <QShowEvent>

namespace fire {

namespace {

void readOnlyGrid(DBGrid* grid, DataSource* source, const QStringList& columns)
{
    grid->setDataSource(source, columns);
    grid->setReadOnly(true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
}

} // namespace

TfmBatallion::TfmBatallion(TdmBatallion& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmBatallion>())
{
    ui->setupUi(this);
    Binder::bind(ui->dbeBatallion, &dm_.dsBatallion, QStringLiteral("BATALLION"));
    Binder::bind(ui->dbeChiefNo, &dm_.dsBatallion, QStringLiteral("CHIEFNO"));
    Binder::bind(ui->dbeChiefName, &dm_.dsBatallion, QStringLiteral("CHIEFNAME"));
    readOnlyGrid(ui->dbgDistricts, &dm_.dsDistrict,
                 {QStringLiteral("DISTRICT"), QStringLiteral("CHIEFNAME")});
    readOnlyGrid(ui->dbgCompanies, &dm_.dsDistrictStation,
                 {QStringLiteral("COMPANYID"), QStringLiteral("NAME")});

    // Each handler runs inside RunUserAction, which reports a failure to the user. The rest of a
    // handler is skipped when one of its steps throws, so the order of the steps inside the
    // handlers matters.
    const auto on = [this](QAbstractButton* button, void (TfmBatallion::*handler)()) {
        connect(button, &QAbstractButton::clicked, this,
                [this, handler]() { RunUserAction([this, handler] { (this->*handler)(); }); });
    };
    on(ui->sbInsert, &TfmBatallion::sbInsertClick);
    on(ui->sbDelete, &TfmBatallion::sbDeleteClick);
    on(ui->sbFind, &TfmBatallion::sbFindClick);
    on(ui->sbChief, &TfmBatallion::sbChiefClick);
    on(ui->bbEditDistricts, &TfmBatallion::bbEditDistrictsClick);
    on(ui->bbEditCompany, &TfmBatallion::bbEditCompanyClick);
    on(ui->bbOK, &TfmBatallion::bbOKClick);
    connect(ui->bbCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(ui->bbHelp, &QAbstractButton::clicked, this,
            [this]() { HelpViewer::showTopic(183, this); });
    connect(ui->dbgDistricts, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this] { bbEditDistrictsClick(); }); });
    connect(ui->dbgCompanies, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this] { bbEditCompanyClick(); }); });
    // No battalion is loaded yet, so there is nothing for the header or the district panel to edit
    // until Insert or Find succeeds.
    EnablePanels(false);
}

TfmBatallion::~TfmBatallion() = default;

void TfmBatallion::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later show events stop here; running FormShow again would disable the panels over a
    // battalion still being edited.
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] { FormShow(); });
}

void TfmBatallion::FormShow()
{
    TUserPref preferences;
    // This department is used for the whole life of the form: new battalions are appended to it,
    // the search starts with it and the chief is picked from it.
    fdid_ = preferences.DefaultFDID();
    ui->edFDID->setText(fdid_);
    EnablePanels(false);
}

void TfmBatallion::EnablePanels(bool on)
{
    ui->pnHeader->setEnabled(on);
    ui->pnDistricts->setEnabled(on);
}

void TfmBatallion::SaveIfPending()
{
    if (dm_.HasPendingChanges())
        dm_.SaveAll();
}

void TfmBatallion::sbInsertClick()
{
    // Saved before the append moves away from the current battalion. If the save throws, nothing
    // is appended and the edits stay on the form.
    SaveIfPending();
    dm_.AppendBattalion(fdid_);
    EnablePanels(true);
    ui->dbeBatallion->setFocus();
}

void TfmBatallion::sbDeleteClick()
{
    SaveIfPending();
    if (!dm_.tqBatallion.isOpen() || dm_.tqBatallion.isEmpty())
        return;
    // Read before the question: the delete goes over what the user was asked about.
    dm_.ReadForDelete();
    if (Messages::confirm(QStringLiteral("Are you sure you wish to permanently delete this "
                                         "Batallion? Its districts are kept without a "
                                         "Batallion."),
                          QString(), QMessageBox::No) != QMessageBox::Yes)
        return;
    dm_.DeleteBattalion();
    // The tables are closed after the delete instead of moving to a neighbouring battalion, so the
    // user has to find or insert the next one.
    dm_.CloseAll();
    EnablePanels(false);
}

void TfmBatallion::sbFindClick()
{
    SaveIfPending();
    TfmBatallionSearch search(fdid_, this);
    // A cancelled search gives 0. Unless LocateBattalion finds a battalion with that key, the code
    // goes on to close the tables, so cancelling does not bring back the battalion shown before.
    const int chosen = search.exec() == QDialog::Accepted ? search.ChosenBatallionID() : 0;
    // The tables may be closed at this point, as they are after a delete, so they are opened
    // before the chosen key is looked for.
    dm_.OpenAll();
    if (dm_.LocateBattalion(chosen)) {
        EnablePanels(true);
        return;
    }
    dm_.CloseAll();
    EnablePanels(false);
}

void TfmBatallion::sbChiefClick()
{
    if (!dm_.tqBatallion.isOpen() || dm_.tqBatallion.isEmpty())
        return;
    TPersonnelBrowser people;
    people.DataBaseName = fireDatabase;
    people.FDID = fdid_;
    if (!people.Execute() || people.Selected.isEmpty())
        return;
    // Only the first person selected counts. toInt() gives 0 for text that is not a number, so
    // "42" sets chief 42 while "abc" or "0" leaves the chief as it was.
    const int chief = people.Selected.first().toInt();
    if (chief > 0)
        setChanged(dm_.tqBatallion, "BATALLION_CHIEF", chief);
}

void TfmBatallion::bbEditDistrictsClick()
{
    if (!dm_.tqBatallion.isOpen())
        return;
    // The battalion is written before its districts are read for assigning, so a newly inserted
    // one is saved by the time districts are attached to it.
    dm_.SaveAll();
    dm_.ReadForAssigning();
    TfmDistrictSelect districts(dm_, this);
    districts.exec();
}

void TfmBatallion::bbEditCompanyClick()
{
    if (!dm_.tqBatallion.isOpen())
        return;
    // The save comes before the row check, so edits to the battalion are written even when it has
    // no current district and the dialog does not open.
    dm_.SaveAll();
    if (!onRow(dm_.tqDistrict))
        return;
    TfmCompanySelect companies(dm_, this);
    companies.exec();
}

void TfmBatallion::bbOKClick()
{
    // With no battalion loaded, OK simply closes the form. If SaveAll throws, neither CloseAll nor
    // accept is reached, and the form stays open with its edits.
    if (dm_.tqBatallion.isOpen())
        dm_.SaveAll();
    dm_.CloseAll();
    accept();
}

void TfmBatallion::done(int result)
{
    // accept() and reject() both end here. Pending changes are cancelled while the tables are
    // still open; after OK they have already been saved and closed, so CloseAll runs a second
    // time.
    if (result != QDialog::Accepted && dm_.HasPendingChanges())
        dm_.CancelAll();
    dm_.CloseAll();
    QDialog::done(result);
}

} // namespace fire
