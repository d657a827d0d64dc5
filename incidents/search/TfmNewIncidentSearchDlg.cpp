/*
 * Collects search criteria, builds one statement from them, shows its rows in a grid and ends with
 * either a chosen incident or a request for a new one. The add buttons only change the criteria
 * and the SQL on display; rows are read when select runs Statement(). There are two sets of
 * criteria, one carried over from an earlier search and one gathered here, and usingLastSearch_
 * tells which is in force. The caller sets the ordering and calls Open before exec; accept and
 * reject both end in done, which closes the queries.
 */
#include "incidents/search/TfmNewIncidentSearchDlg.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "core/codes/TSelectMultiCodes.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/data/TFireAdminInstance.h"
#include "incidents/data/TIncidentNumbering.h"
#include "incidents/search/IncidentSearchDelete.h"
#include "incidents/search/IncidentSearchOrdering.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/HeaderCaptionFit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TypedDateReader.h"
#include "ui_TfmNewIncidentSearchDlg.h"

#include <QDebug>
#include <QMenuBar>
#include <QStatusBar>

namespace fire {

const QString TfmNewIncidentSearchDlg::NoRecordFound = QStringLiteral("No record found");
const QString TfmNewIncidentSearchDlg::DeleteQuestion =
    QStringLiteral("Are you sure you wish to permanently delete this Incident?");

namespace {

const QString database = fireDatabase;

// Item (0,12) of incident reporting: deleting incidents.
constexpr int incidentModule = 0;
constexpr int deleteItem = 12;

// These values are compared with the index of cbSelectionType and carried between searches in
// LastBtnPos, so their order must stay that of the combo box's entries.
enum SelectionType { AddNew = 0, Location, Dates, IncidentType, IncidentNumber, Department };

} // namespace

// The kind starts as "I" so that kind_ points at a kind before Open is called. buildMenus follows
// setupUi because it needs the dialog's layout, and SetOrdering comes last because it ticks the
// items buildMenus made.
TfmNewIncidentSearchDlg::TfmNewIncidentSearchDlg(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmNewIncidentSearchDlg>()),
      kind_(&IncidentSearchKind::ForFormType(QStringLiteral("I"))),
      tqFD(database, QStringLiteral("SELECT FDID, NAME FROM FD ORDER BY NAME")),
      tqIncidentTypes(database, QStringLiteral("SELECT CODE, DESCRIPTION FROM "
                                               "FIRECODESINCIDENTTYPE ORDER BY DESCRIPTION"))
{
    ui->setupUi(this);
    status_ = ui->sbStatus;
    buildMenus();
    ui->dbgIncidents->setModel(&result_);
    HeaderCaptionFit::keep(ui->dbgIncidents->horizontalHeader());
    for (QDateEdit* picker : {ui->dtpBeginDate, ui->dtpEndDate}) {
        TypedDateReader::on(picker);
        // The minimum date stands for an empty picker; addDates turns it into no date.
        picker->setDate(picker->minimumDate());
    }
    // The street is searched in capitals, as the search table keeps it.
    connect(ui->edStreet, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText moves the cursor to the end, so its place is kept and put back; without that,
        // typing in the middle of a street would jump to its end. setText does not emit
        // textEdited, so this handler does not set itself off again.
        const int position = ui->edStreet->cursorPosition();
        ui->edStreet->setText(text.toUpper());
        ui->edStreet->setCursorPosition(position);
    });
    connect(ui->cbSelectionType, &QComboBox::currentIndexChanged, this,
            &TfmNewIncidentSearchDlg::selectionTypeChanged);
    connect(ui->btnAddStreet, &QPushButton::clicked, this, &TfmNewIncidentSearchDlg::addStreet);
    connect(ui->btnAddDates, &QPushButton::clicked, this, &TfmNewIncidentSearchDlg::addDates);
    connect(ui->btnPickTypes, &QPushButton::clicked, this, &TfmNewIncidentSearchDlg::pickTypes);
    connect(ui->btnAddTypes, &QPushButton::clicked, this, &TfmNewIncidentSearchDlg::addTypes);
    connect(ui->btnAddIncidentNo, &QPushButton::clicked, this,
            &TfmNewIncidentSearchDlg::addIncidentNumber);
    connect(ui->btnAddFDID, &QPushButton::clicked, this, &TfmNewIncidentSearchDlg::addDepartment);
    connect(ui->sbClear, &QToolButton::clicked, this, &TfmNewIncidentSearchDlg::clearSearch);
    connect(ui->bbSelect, &QPushButton::clicked, this, [this] { select(NoRecordFound); });
    connect(ui->bbInsert, &QPushButton::clicked, this, &TfmNewIncidentSearchDlg::insertIncident);
    connect(ui->bbDelete, &QPushButton::clicked, this, &TfmNewIncidentSearchDlg::deleteIncidents);
    connect(ui->bbClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->dbgIncidents, &QTableView::doubleClicked, this,
            &TfmNewIncidentSearchDlg::pickIncident);
    // A scroll area reports this position in its viewport's coordinates, hence the mapping through
    // the viewport and not through the table, whose header would shift the menu.
    connect(ui->dbgIncidents, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        orderPopup_->popup(ui->dbgIncidents->viewport()->mapToGlobal(at));
    });
    SetOrdering(0);
}

// Defined here, where the Ui class is complete, because the unique_ptr needs the whole type to
// delete it.
TfmNewIncidentSearchDlg::~TfmNewIncidentSearchDlg() = default;

void TfmNewIncidentSearchDlg::buildMenus()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mmMenu"));
    layout()->setMenuBar(bar);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("miFile"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("miExit"));
    connect(exit, &QAction::triggered, this, &QDialog::reject);

    QMenu* order = bar->addMenu(QStringLiteral("&Order"));
    order->setObjectName(QStringLiteral("miOrder"));
    orderPopup_ = new QMenu(QStringLiteral("Order by"), this);
    orderPopup_->setObjectName(QStringLiteral("pmOrderBy"));
    // Ordering 0 gets no menu item. Both lists grow in step from number 1, so position i holds
    // ordering i + 1 in each, which markOrdering relies on.
    for (int number = 1; number < IncidentSearchOrdering::Count; ++number) {
        const QString text = IncidentSearchOrdering::MenuText(number);
        QAction* item = order->addAction(text);
        item->setObjectName(QStringLiteral("miOrderBy%1").arg(number));
        QAction* popupItem = orderPopup_->addAction(text);
        popupItem->setObjectName(QStringLiteral("pmOrderBy%1").arg(number));
        for (QAction* action : {item, popupItem}) {
            action->setCheckable(true);
            connect(action, &QAction::triggered, this, [this, number] { chooseOrdering(number); });
        }
        orderMenuItems_ << item;
        orderPopupItems_ << popupItem;
    }

    QMenu* utilities = bar->addMenu(QStringLiteral("&Utilities"));
    utilities->setObjectName(QStringLiteral("miUtilities"));
    QAction* count = utilities->addAction(QStringLiteral("&Incident Count"));
    count->setObjectName(QStringLiteral("miIncidentCount"));
    connect(count, &QAction::triggered, this, &TfmNewIncidentSearchDlg::countIncidents);
}

void TfmNewIncidentSearchDlg::SetOrdering(int ordering)
{
    ordering_ = IncidentSearchOrdering::Valid(ordering);
    markOrdering();
}

// Ordering 3 ticks position 2 in both menus, and ordering 0 ticks nothing. A checkable action
// flips its own mark when triggered, so this also restores the tick when the current ordering is
// picked again. setChecked does not emit triggered, so marking starts no search.
void TfmNewIncidentSearchDlg::markOrdering()
{
    for (int i = 0; i < orderMenuItems_.size(); ++i) {
        orderMenuItems_[i]->setChecked(i + 1 == ordering_);
        orderPopupItems_[i]->setChecked(i + 1 == ordering_);
    }
}

// Sets the dialog up for one kind of search and, when a last search is given, runs it at once. The
// kind and usingLastSearch_ must be set before showStatement and select, which build their
// statement from them. select must also come after the selection type is set, since
// selectionTypeChanged switches Delete off and select switches it on when there are rows.
void TfmNewIncidentSearchDlg::Open(const QString& formType,
                                   const IncidentSearchCriteria& lastSearch, int lastBtnPos,
                                   int incidentId)
{
    kind_ = &IncidentSearchKind::ForFormType(formType);
    setWindowTitle(kind_->caption);
    setProperty("helpContext", kind_->helpContext);
    ui->bbDelete->setVisible(kind_->deleteAndInsert);
    ui->bbInsert->setVisible(kind_->deleteAndInsert);
    rememberedId_ = incidentId;
    lastSearch_ = lastSearch;
    usingLastSearch_ = !lastSearch.isEmpty();
    // Only 1 to 5 are taken over: 5 stays Department, while 0, as insertIncident leaves it, or 6
    // becomes Location.
    const int type = lastBtnPos > AddNew && lastBtnPos <= Department ? lastBtnPos : Location;
    // The combo box signals only a real change of index. When it already stands at the type, the
    // page and buttons are set up by a direct call instead.
    if (ui->cbSelectionType->currentIndex() == type)
        selectionTypeChanged(type);
    else
        ui->cbSelectionType->setCurrentIndex(type);
    if (usingLastSearch_) {
        showStatement();
        select(NoRecordFound);
    } else {
        ui->mmSQL->setPlainText(IncidentSearchStatement::Bare(kind_->view));
    }
}

const IncidentSearchCriteria& TfmNewIncidentSearchDlg::currentSearch() const
{
    return usingLastSearch_ ? lastSearch_ : criteria_;
}

// Built anew at each call from the kind, criteria and ordering of the moment, so the text on
// display and the search that runs cannot drift apart through a stored copy.
IncidentSearchStatement TfmNewIncidentSearchDlg::Statement() const
{
    return IncidentSearchStatement::Build(kind_->view, currentSearch(), ordering_);
}

void TfmNewIncidentSearchDlg::showStatement()
{
    ui->mmSQL->setPlainText(Statement().sql);
}

void TfmNewIncidentSearchDlg::setStatus(const QString& text)
{
    if (text.isEmpty())
        status_->clearMessage();
    else
        status_->showMessage(text);
}

void TfmNewIncidentSearchDlg::selectionTypeChanged(int type)
{
    LastBtnPos = type;
    // Delete stays off after a change of type until select finds rows again, though the rows of
    // the former search may still be in the grid.
    ui->bbDelete->setEnabled(false);
    ui->bbInsert->setEnabled(false);
    ui->bbSelect->setEnabled(true);
    switch (type) {
    case Location:
        ui->pcCriteria->setCurrentWidget(ui->tsLocation);
        ui->edStreet->setFocus();
        break;
    case Dates:
        ui->pcCriteria->setCurrentWidget(ui->tsDates);
        ui->dtpBeginDate->setFocus();
        break;
    case IncidentType:
        ui->pcCriteria->setCurrentWidget(ui->tsIncidentType);
        break;
    case IncidentNumber:
        ui->pcCriteria->setCurrentWidget(ui->tsIncidentNumber);
        ui->edIncidentNo->setFocus();
        break;
    case Department:
        openDepartments();
        ui->pcCriteria->setCurrentWidget(ui->tsFDID);
        ui->dblcFDID->setFocus();
        break;
    // Adding a new incident takes no criteria, so the rows are let go and Select is off. This is
    // the one type under which Insert is enabled.
    default:
        ui->pcCriteria->setCurrentWidget(ui->tsNone);
        result_.close();
        ui->bbSelect->setEnabled(false);
        ui->bbInsert->setEnabled(true);
        break;
    }
}

// The open query doubles as the sign that the list is filled, so coming back to this page reads
// nothing. Once done has closed it, the next visit clears the list and fills it again. Each entry
// carries the plain FDID as its data, because the text is padded and cut for display;
// addDepartment reads the data, not the text.
void TfmNewIncidentSearchDlg::openDepartments()
{
    if (tqFD.isOpen())
        return;
    tqFD.open();
    ui->dblcFDID->clear();
    for (tqFD.first(); !tqFD.eof(); tqFD.next()) {
        const QString fdid = tqFD.fieldByName(QStringLiteral("FDID")).asString();
        ui->dblcFDID->addItem(QStringLiteral("%1  %2").arg(
                                  fdid.leftJustified(5),
                                  tqFD.fieldByName(QStringLiteral("NAME")).asString().left(30)),
                              fdid);
    }
}

// The first criterion added sets a carried-over search aside as a whole instead of extending it:
// from then on the statement comes from criteria_ alone. The grid keeps its rows until the next
// select.
void TfmNewIncidentSearchDlg::criterionAdded()
{
    usingLastSearch_ = false;
    showStatement();
}

// Streets gather: adding MAIN and then OAK finds incidents on either, since a group's entries are
// joined by OR. Blank text adds nothing and leaves a carried-over search in force.
void TfmNewIncidentSearchDlg::addStreet()
{
    const QString street = ui->edStreet->text().trimmed().toUpper();
    if (!street.isEmpty()) {
        criteria_.streets << street;
        criterionAdded();
    }
    ui->edStreet->clear();
    ui->edStreet->setFocus();
}

// Unlike streets, a second range replaces the first. Both days count in full: 5 March in both
// pickers gives 00:00:00 to 23:59:59 of that day.
void TfmNewIncidentSearchDlg::addDates()
{
    // An empty picker is no date: the range then matches nothing.
    const auto dateOf = [](QDateEdit* picker, const QTime& time) {
        TypedDateReader::on(picker)->apply();
        return picker->date() == picker->minimumDate() ? QDateTime()
                                                       : QDateTime(picker->date(), time);
    };
    criteria_.beginDate = dateOf(ui->dtpBeginDate, QTime(0, 0, 0));
    criteria_.endDate = dateOf(ui->dtpEndDate, QTime(23, 59, 59));
    criteria_.hasDates = true;
    criterionAdded();
    for (QDateEdit* picker : {ui->dtpBeginDate, ui->dtpEndDate})
        picker->setDate(picker->minimumDate());
    ui->dtpBeginDate->setFocus();
}

// The choice is only held in chosenTypes_ until addTypes puts it into the criteria. Cancelling the
// picker leaves the earlier choice and its list as they were.
void TfmNewIncidentSearchDlg::pickTypes()
{
    TSelectMultiCodes picker;
    picker.Caption = QStringLiteral("Select Incident Type Dialog");
    picker.SrcCaption = QStringLiteral("Incident Types:");
    picker.DstCaption = QStringLiteral("Selected Types:");
    picker.FieldName = QStringLiteral("INCIDENTTYPE");
    picker.Sourcetq = &tqIncidentTypes;
    picker.ItemLimit = TSelectMultiCodes::Unlimited;
    if (!picker.Execute())
        return;
    chosenTypes_ = picker.Selected;
    ui->lbIncidentTypes->clear();
    for (const QString& code : chosenTypes_)
        ui->lbIncidentTypes->addItem(
            tqIncidentTypes.lookup(QStringLiteral("CODE"), {code}, QStringLiteral("DESCRIPTION"))
                .toString());
}

void TfmNewIncidentSearchDlg::addTypes()
{
    // Assigned, not appended, because chosenTypes_ is the whole choice and a second press would
    // otherwise repeat it. An empty choice takes the type condition away, as Build writes no group
    // for an empty list.
    criteria_.types = chosenTypes_;
    criterionAdded();
}

void TfmNewIncidentSearchDlg::addIncidentNumber()
{
    // Numbers are stored with seven digits: "42" is incident 0000042. A text that is no
    // number is searched as typed.
    const QString typed = ui->edIncidentNo->text().trimmed();
    const QString padded = TIncidentNumbering::AsIncidentNumber(typed);
    const QString number = padded.isEmpty() ? typed : padded;
    if (!number.isEmpty()) {
        criteria_.incidentNumbers << number;
        criterionAdded();
    }
    ui->edIncidentNo->clear();
    ui->edIncidentNo->setFocus();
}

// Departments gather like streets. When no incident numbers are given, a second entry also means
// that IncidentSearchPlan gives no plan, since it walks an index for a single department only.
void TfmNewIncidentSearchDlg::addDepartment()
{
    const QString fdid = ui->dblcFDID->currentData().toString();
    if (!fdid.isEmpty()) {
        criteria_.departments << fdid;
        criterionAdded();
    }
    ui->dblcFDID->setFocus();
}

// Answers false only when opening the search fails with a database error; finding nothing answers
// true and puts emptyText in the status bar. The old result is closed first, so a failed search
// does not leave the former rows looking like its answer.
bool TfmNewIncidentSearchDlg::select(const QString& emptyText)
{
    result_.close();
    try {
        result_.open(Database::byName(database), Statement());
    } catch (const DatabaseError& e) {
        ui->bbDelete->setEnabled(false);
        Messages::error(e.message());
        return false;
    }
    if (result_.isEmpty()) {
        ui->bbDelete->setEnabled(false);
        setStatus(emptyText);
        return true;
    }
    ui->bbDelete->setEnabled(true);
    setStatus({});
    // rowOfId reads on until it meets the remembered incident, so an ID that is not in the result
    // is looked for to the end before row 0 is taken. An ID of 0 skips the reading.
    int row = rememberedId_ > 0 ? result_.rowOfId(rememberedId_) : -1;
    if (row < 0)
        row = 0;
    ui->dbgIncidents->setCurrentIndex(result_.index(row, 0));
    ui->dbgIncidents->scrollTo(result_.index(row, 0));
    return true;
}

// The rows come ordered from the engine, so a new ordering means running the statement again.
// Under the add-new type there is no search to repeat, and the ordering is only noted for the next
// one.
void TfmNewIncidentSearchDlg::chooseOrdering(int ordering)
{
    SetOrdering(ordering);
    if (ui->cbSelectionType->currentIndex() == AddNew)
        return;
    showStatement();
    select(QLatin1Char(' ') + NoRecordFound);
}

// Forgets both sets of criteria and the held types, while the ordering, selection type and
// remembered incident stay. Select pressed after this runs without a WHERE part and so lists the
// kind's whole view.
void TfmNewIncidentSearchDlg::clearSearch()
{
    criteria_.clear();
    lastSearch_.clear();
    usingLastSearch_ = false;
    chosenTypes_.clear();
    ui->lbIncidentTypes->clear();
    ui->mmSQL->setPlainText(IncidentSearchStatement::Bare(kind_->view));
    setStatus({});
    result_.close();
    ui->bbDelete->setEnabled(false);
}

// Uses a query of its own, so the rows in the grid and their current position are left alone.
void TfmNewIncidentSearchDlg::countIncidents()
{
    Query count(database, IncidentSearchStatement::Count(*kind_));
    try {
        count.open();
    } catch (const DatabaseError& e) {
        Messages::error(e.message());
        return;
    }
    setStatus(QStringLiteral(" %1 total incidents found.").arg(count.field(0).asString()));
}

void TfmNewIncidentSearchDlg::pickIncident()
{
    const int row = ui->dbgIncidents->currentIndex().row();
    if (result_.isEmpty() || row < 0) {
        Process = QStringLiteral("I");
        accept();
        return;
    }
    const auto column = [&](const char* name) {
        return result_.value(row, QString::fromLatin1(name));
    };
    // All values are copied out before accept, because accept ends in done, which closes the
    // result they are read from.
    Process = QStringLiteral("V");
    FDID = column("FDID").toString();
    IncidentNo = column("INCIDENTNO").toString();
    Exposure = column("EXPOSURE").toString();
    IncidentId = column("ID").toInt();
    Shift = column("SHIFT").toString();
    AlarmDate = column("ALARMDATE").toDateTime();
    SelectedDate = AlarmDate.date();
    ArrivalDate = column("ARRIVALDATE").toDateTime();
    ClearDate = column("CLEAREDDATE").toDateTime();
    accept();
}

// Leaves no search to carry over: both sets of criteria are emptied, and position 0 makes the next
// Open start at Location.
void TfmNewIncidentSearchDlg::insertIncident()
{
    LastBtnPos = AddNew;
    criteria_.clear();
    lastSearch_.clear();
    usingLastSearch_ = false;
    Process = QStringLiteral("I");
    accept();
}

// Access is checked before any record is read or question asked. The keys hold copies of the row
// values, so they outlast the closing of the result, after which the grid's selection can no
// longer be relied on.
void TfmNewIncidentSearchDlg::deleteIncidents()
{
    const int user = CurrentUserID();
    if (!CheckAccess(user, incidentModule, deleteItem)) {
        ShowAccessDenied();
        return;
    }
    // Read as the question is put, not as rows become current: what the user confirms is
    // what the delete compares.
    QList<IncidentSearchDelete::Key> keys = readSelected();
    if (Messages::confirm(DeleteQuestion) != QMessageBox::Yes)
        return;
    // The cursor is let go before anything is written.
    result_.close();
    // Run is handed *dmNewFireAdmin, so the module must exist by then; one made here lives until
    // this method returns.
    TFireAdminInstance fireAdmin;
    IncidentSearchDelete::Run(*dmNewFireAdmin, user, keys);
    // Searches again with the same criteria, so the grid shows what is stored after the delete.
    select(NoRecordFound);
}

IncidentSearchDelete::Key TfmNewIncidentSearchDlg::keyOfRow(int row) const
{
    return {result_.value(row, QStringLiteral("FDID")).toString(),
            result_.value(row, QStringLiteral("INCIDENTNO")).toString(),
            result_.value(row, QStringLiteral("EXPOSURE")).toString(),
            {}};
}

// Each read is caught separately, so one unreadable incident does not cost the others their place:
// three selected rows give three keys even when one read fails with a database error.
QList<IncidentSearchDelete::Key> TfmNewIncidentSearchDlg::readSelected() const
{
    QList<IncidentSearchDelete::Key> keys;
    for (const QModelIndex& index : ui->dbgIncidents->selectionModel()->selectedRows()) {
        IncidentSearchDelete::Key key = keyOfRow(index.row());
        try {
            key.shown = IncidentSearchDelete::ReadIncident(key);
        } catch (const DatabaseError& e) {
            // Not read: nothing of it can be taken as seen, and its delete is refused.
            qWarning() << "a selected incident could not be read:" << e.message();
            key.shown = std::make_shared<RecordAsRead>();
        }
        keys.append(key);
    }
    return keys;
}

// The criteria are left alone, because TIncidentSearchForm still asks for LastSearch() after exec
// has returned.
void TfmNewIncidentSearchDlg::done(int result)
{
    result_.close();
    tqFD.close();
    tqIncidentTypes.close();
    QDialog::done(result);
}

} // namespace fire
