/*
 * Lets a user pick personnel in a grid that is fed by one of two queries. The search form yields
 * criteria, ShowList prepares and opens the roster or the register query with them, and AttachList
 * hands the open query to the grid. Marks live in the grid's selection until CollectMarked copies
 * them into Selected, so marks to be kept are collected before another list is shown. A sort
 * choice or a click on a sortable header runs the last search again. Select ends the dialog with
 * the collected keys, while Volunteers collects them and then swaps the list.
 */
#include "core/personnelpicker/TfmSelectPersonnel.h"

#include "core/app/TUserPref.h"
#include "core/hosts/HelpViewer.h"
#include "core/personnelpicker/PersonnelListSql.h"
#include "core/personnelpicker/TfmPersonnelSearchForm.h"
#include "core/util/TfmDefaultEditGrid.h"
#include "platform/ui/DBGrid.h"
#include "ui_TfmSelectPersonnel.h"

#include <algorithm>
#include <array>
#include <QActionGroup>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLayout>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace fire {

namespace {

constexpr int selectPersonnelHelp = 60;

struct Column {
    const char* field;
    const char* title;
    int width;
};

// The position in this table is the grid's column number. HeaderClick refers to these numbers (5
// is Shift, for example), so moving, adding or removing an entry means changing its table too.
// Both queries must deliver all of these fields, because AttachList looks each one up by name.
constexpr std::array<Column, 8> columns{{
    {"PERSONNELNO", "Personnel No", 81},
    {"LAST_NAME", "Last Name", 149},
    {"FIRST_NAME", "First Name", 110},
    {"MIDDLE_NAME", "MI", 19},
    {"STATUS", "Status", 41},
    {"SHIFTCDE", "Shift", 31},
    {"COMPANY_ID", "Company", 58},
    {"FDID", "FDID", 40},
}};

const QString captionPrefix = QStringLiteral("Select Personnel Memeber - ");

} // namespace

TfmSelectPersonnel::TfmSelectPersonnel(QWidget* parent)
    : TfmDefaultPersonnelEditGrid(parent), dsPersonnel(&qryPersonnel),
      ui(std::make_unique<Ui::TfmSelectPersonnel>()), extras_(new QWidget(this))
{
    // The generated widgets and actions are built on a helper widget that stays hidden. The
    // constructor then takes the volunteers button and the sort menu from it and places them in
    // the inherited window.
    ui->setupUi(extras_);
    setProperty("helpContext", selectPersonnelHelp);
    extras_->hide();
    setWindowTitle(QStringLiteral("Select Personnel Members"));
    qryRoster.setObjectName(QStringLiteral("qryRoster"));
    qryPersonnel.setObjectName(QStringLiteral("qryPersonnel"));
    dsPersonnel.setObjectName(QStringLiteral("dsPersonnel"));

    // The volunteers button joins the inherited tool buttons, before the spacer.
    auto* panel = static_cast<QBoxLayout*>(speedPanel()->layout());
    // The last item of the panel is the spacer, so count() - 1 is its index. With five items the
    // button goes in at index 4 and pushes the spacer to 5.
    panel->insertWidget(panel->count() - 1, ui->sbtVolunteers);
    ui->sbtVolunteers->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    TfmDefaultEditGrid::SetHint(ui->sbtVolunteers,
                                QStringLiteral(" Volunteers | Display List of Volunteers"));
    connect(ui->sbtVolunteers, &QToolButton::clicked, this, [this]() { sbtVolunteersClick(); });

    const std::array<std::pair<QAction*, PersonnelSort>, 6> sorts{{
        {ui->SortLastName, PersonnelSort::LastName},
        {ui->SortFirstName, PersonnelSort::FirstName},
        {ui->SortPersonnelNo, PersonnelSort::PersonnelNo},
        {ui->SortShift, PersonnelSort::Shift},
        {ui->SortCompany, PersonnelSort::Company},
        {ui->SortFDID, PersonnelSort::FDID},
    }};
    // An action group is exclusive by default, so ticking one sort choice unticks the one before.
    auto* group = new QActionGroup(this);
    for (const auto& [action, sort] : sorts) {
        group->addAction(action);
        DBGrid1()->addAction(action);
        // The init capture makes a plain copy of the structured binding, so each action keeps its
        // own sort value after the loop has moved on.
        connect(action, &QAction::triggered, this, [this, sort = sort]() { SortBy(sort); });
    }
    menuBar()->addMenu(ui->SortOptions);

    DBGrid1()->setReadOnly(true);
    DBGrid1()->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1()->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { HeaderClick(column); });

    for (QToolButton* button : {SearchBtn(), SelectBtn(), ui->sbtVolunteers, ExitBtn()})
        button->installEventFilter(this);

    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this]() { HelpClick(); });
}

TfmSelectPersonnel::~TfmSelectPersonnel()
{
    // The grid belongs to the base class and outlives dsPersonnel, which is a member here and is
    // destroyed first. Detaching it keeps the grid from holding a pointer to a dead data source.
    DBGrid1()->setDataSource(nullptr);
}

void TfmSelectPersonnel::setDatabaseName(const QString& name)
{
    qryRoster.setDatabaseName(name);
    qryPersonnel.setDatabaseName(name);
}

void TfmSelectPersonnel::CloseLists()
{
    qryRoster.close();
    qryPersonnel.close();
}

void TfmSelectPersonnel::showEvent(QShowEvent* event)
{
    TfmDefaultPersonnelEditGrid::showEvent(event);
    // The first activation asks for criteria, once the window is up.
    if (!activated_) {
        // Set before the timer fires, so that hiding and showing the window again does not start a
        // second search. The zero timeout lets this show event finish before the modal search form
        // opens.
        activated_ = true;
        QTimer::singleShot(0, this, [this]() { SearchBtnClick(); });
    }
}

bool TfmSelectPersonnel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        if (watched == SearchBtn())
            setWindowTitle(captionPrefix + QStringLiteral("Search for a Record"));
        else if (watched == SelectBtn())
            setWindowTitle(captionPrefix + QStringLiteral("Select the Marked Records"));
        else if (watched == ui->sbtVolunteers)
            setWindowTitle(captionPrefix + QStringLiteral("Display List of Volunteers"));
        else if (watched == ExitBtn())
            setWindowTitle(captionPrefix + QStringLiteral("Exit this form"));
    }
    // The event is passed on in every case: the filter changes the caption and takes nothing away
    // from the button.
    return TfmDefaultPersonnelEditGrid::eventFilter(watched, event);
}

void TfmSelectPersonnel::SearchBtnClick()
{
    // The old list and the keys collected so far go before the form opens. A cancelled search
    // therefore leaves an empty grid and an empty Selected, while criteria_ still holds the search
    // before it.
    CloseLists();
    Selected.clear();
    TfmPersonnelSearchForm form(this);
    PersonnelCriteria preset;
    preset.FDID = FDID;
    preset.Shift = Shift;
    preset.Company = Company;
    preset.RosterDate = SelectedDate;
    preset.UseRoster = TUserPref().UseRoster();
    preset.AllPersonnel = ViewAll;
    form.setCriteria(preset);
    if (form.exec() != QDialog::Accepted)
        return;
    Search(form.criteria());
}

void TfmSelectPersonnel::Search(const PersonnelCriteria& criteria)
{
    criteria_ = criteria;
    searched_ = true;
    ShowList(false);
}

void TfmSelectPersonnel::SortBy(PersonnelSort sort)
{
    sort_ = sort;
    QAction* const ticks[] = {ui->SortLastName, ui->SortFirstName, ui->SortPersonnelNo,
                              ui->SortShift,    ui->SortCompany,   ui->SortFDID};
    // The array is indexed by the numeric value of the sort, so its order has to follow the
    // enumerators of PersonnelSort. setChecked does not emit triggered, so this does not call
    // SortBy again.
    ticks[static_cast<int>(sort)]->setChecked(true);
    // Before the first search the choice is just remembered. Afterwards the criteria run again,
    // which also leads from the volunteers back to the list of the last search.
    if (searched_)
        ShowList(false);
}

void TfmSelectPersonnel::HeaderClick(int column)
{
    // Column numbers from the columns table. MI (3) and Status (4) have no sort, so a click on
    // them finds no entry and changes nothing.
    static constexpr std::array<std::pair<int, PersonnelSort>, 6> titled{{
        {0, PersonnelSort::PersonnelNo},
        {1, PersonnelSort::LastName},
        {2, PersonnelSort::FirstName},
        {5, PersonnelSort::Shift},
        {6, PersonnelSort::Company},
        {7, PersonnelSort::FDID},
    }};
    const auto found = std::find_if(titled.begin(), titled.end(),
                                    [column](const auto& entry) { return entry.first == column; });
    if (found != titled.end())
        SortBy(found->second);
}

void TfmSelectPersonnel::ShowList(bool volunteersOnly)
{
    CloseLists();
    // Volunteers come from the register query, even when the last search used the roster.
    const bool roster = criteria_.UseRoster && !volunteersOnly;
    Query& list = roster ? qryRoster : qryPersonnel;
    // Detached while it opens, so that the grid takes the titles of the new columns.
    DBGrid1()->setDataSource(nullptr);
    if (roster)
        PersonnelListSql::prepareRoster(list, criteria_, sort_);
    else
        PersonnelListSql::prepareRegister(list, criteria_, sort_, volunteersOnly);
    list.open();
    AttachList(list);
}

void TfmSelectPersonnel::AttachList(Query& list)
{
    QStringList names;
    for (const Column& column : columns) {
        names << QLatin1String(column.field);
        // The titles are set on the open query before the grid is attached, since the grid takes
        // them over at that moment.
        list.fieldByName(QLatin1String(column.field)).displayLabel = QLatin1String(column.title);
    }
    dsPersonnel.setDataSet(&list);
    DBGrid1()->setDataSource(&dsPersonnel, names);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        DBGrid1()->setColumnWidth(i, columns[static_cast<size_t>(i)].width);
    // The marks are row numbers and mean nothing in a new list, so it starts with none.
    DBGrid1()->clearSelection();
}

// Adds the marked rows to Selected, which keeps what earlier calls collected, but replaces the
// names and the personnel number. Without an open list those four end up empty and Selected is
// unchanged.
void TfmSelectPersonnel::CollectMarked()
{
    FirstName.clear();
    LastName.clear();
    MI.clear();
    PersonnelNo.clear();
    DataSet* list = dsPersonnel.dataSet();
    if (!list || !list->isOpen())
        return;
    QList<int> rows;
    for (const QModelIndex& index : DBGrid1()->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model does not promise rows in grid order. If row 5 was marked before row 2,
    // sorting still makes row 2 supply the names.
    std::sort(rows.begin(), rows.end());
    // The person's key has a different field name in each query, so it depends on which list is
    // attached.
    const int key = list->fieldByName(list == &qryRoster ? QStringLiteral("EMPLOYEE_ID")
                                                         : QStringLiteral("PERSONNELID"))
                        .index();
    const auto text = [list](int row, const char* name) {
        return list->valueAt(row, list->fieldByName(QLatin1String(name)).index()).toString();
    };
    bool first = true;
    for (const int row : rows) {
        // A roster row without a member has no key and adds nothing.
        const QVariant value = list->valueAt(row, key);
        if (value.isNull())
            continue;
        if (first) {
            FirstName = text(row, "FIRST_NAME");
            LastName = text(row, "LAST_NAME");
            MI = text(row, "MIDDLE_NAME");
            PersonnelNo = text(row, "PERSONNELNO");
            first = false;
        }
        // A person marked in both lists is returned once.
        const QString id = QString::number(value.toLongLong());
        if (!Selected.contains(id))
            Selected << id;
    }
}

void TfmSelectPersonnel::SelectBtnClick()
{
    // Selected may already hold people marked before a switch to the volunteers, so an unmarked
    // current list can still end in accept().
    CollectMarked();
    // Nobody marked in either list: nothing to hand back, as Exit.
    if (Selected.isEmpty())
        reject();
    else
        accept();
}

void TfmSelectPersonnel::sbtVolunteersClick()
{
    // Has to come before ShowList, which closes the current list and clears its marks.
    CollectMarked();
    ShowList(true);
}

void TfmSelectPersonnel::HelpClick()
{
    HelpViewer::showTopic(selectPersonnelHelp, this);
}

} // namespace fire
