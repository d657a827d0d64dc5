/*
 * Shows the crew of one apparatus and lets the user add, delete and open members. The ids are
 * written into the data module and must be set before the window is shown, since showing it opens
 * the list. Adding runs the personnel picker, checks each picked person against the whole incident
 * and saves him on his own. After each of these changes the list is read again, which also closes
 * the crew row and its actions.
 */
#include "incidents/persresp/TfmSelectPersonnelResp.h"

#include "core/app/TUserPref.h"
#include "incidents/modules/ModuleSave.h"
#include "incidents/persresp/TdmPersonnelResponse.h"
#include "incidents/persresp/TfmPersonnelResponse.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"

#include <QHeaderView>

namespace fire {

namespace {

struct Column {
    const char* field;
    const char* title;
    int width;
};

// The order here is the order in the grid; attachGrid relies on it when it sets the widths by
// index.
const Column columns[] = {{"PERSONNELNO", "ID", 50},
                          {"LAST_NAME", "Last Name", 200},
                          {"FIRST_NAME", "First Name", 150},
                          {"RANK", "Rank", 100}};

} // namespace

TfmSelectPersonnelResp::TfmSelectPersonnelResp(TdmPersonnelResponse& dm, QWidget* parent)
    : TfmSelectDefaultPersList(parent), dm_(dm)
{
    setWindowTitle(QStringLiteral("Select Personnel Record to View"));
    setProperty("helpContext", HelpContext);
    // The browser is a member as well as a child: members are destroyed before the QObject base,
    // so it has left the child list before that list is deleted.
    PersonnelBrowser.setParent(this);
    PersonnelBrowser.DataBaseName = QStringLiteral("Fire");
    PersonnelBrowser.ViewAll = false;
    RunPicker = [](TPersonnelBrowser& browser) { return browser.Execute(); };
    QFont bold = dbgData()->horizontalHeader()->font();
    bold.setBold(true);
    dbgData()->horizontalHeader()->setFont(bold);
    dbgData()->setReadOnly(true);
    TUserPref prefs;
    // Read once, so a change of the preference reaches only a list window created afterwards.
    useCompany_ = prefs.UseCompany();
}

TfmSelectPersonnelResp::~TfmSelectPersonnelResp()
{
    // The module is only referenced and must still exist at this point.
    dbgData()->setDataSource(nullptr);
}

void TfmSelectPersonnelResp::SetIncidentId(int incidentId)
{
    dm_.IncidentId = incidentId;
}

void TfmSelectPersonnelResp::SetApparatusNo(int apparatusNo)
{
    dm_.ApparatusNo = apparatusNo;
}

void TfmSelectPersonnelResp::showEvent(QShowEvent* event)
{
    // Only a closed list is opened, so showing the window again keeps the rows and the position it
    // has.
    if (!dm_.tqViewPersInc.isOpen())
        dm_.tqViewPersInc.open();
    attachGrid();
    TfmSelectDefaultPersList::showEvent(event);
}

void TfmSelectPersonnelResp::attachGrid()
{
    QStringList names;
    for (const Column& column : columns) {
        names << QLatin1String(column.field);
        dm_.tqViewPersInc.fieldByName(QLatin1String(column.field)).displayLabel =
            QLatin1String(column.title);
    }
    dbgData()->setDataSource(&dm_.dsViewPersInc, names);
    // Index i means the same column in both lists: column 1 is LAST_NAME and gets a width of 200.
    for (int i = 0; i < static_cast<int>(std::size(columns)); ++i)
        dbgData()->setColumnWidth(i, columns[i].width);
}

std::optional<QString> TfmSelectPersonnelResp::assignedNumber(int personnelId)
{
    Query& crew = dm_.tqPersInc;
    // Read anew for each person, so members stored earlier in the same run count as well; a key
    // picked twice would be refused the second time.
    crew.close();
    crew.open();
    std::optional<QString> number;
    // The optional, not the text, says whether he is assigned: a crew row with an empty
    // PERSONNELNO still counts.
    if (crew.locate(QStringLiteral("PERSONNELID"), personnelId))
        number = crew.fieldByName(QStringLiteral("PERSONNELNO")).asString();
    crew.close();
    return number;
}

bool TfmSelectPersonnelResp::addMember(int personnelId)
{
    Query& response = dm_.tqPersonnelResp;
    // Opened for the current list row, or empty when there is none; the append works either way,
    // and further members of the same run use the dataset while it stays open.
    if (!response.isOpen())
        response.open();
    response.append();
    response.fieldByName(QStringLiteral("PERSONNELID")).setValue(personnelId);
    response.post();
    if (ModuleSave::Save(dm_.IncidentId, {{{&response}, TdmPersonnelResponse::ResponseFailure}}))
        return true;
    // Not stored: nothing of it stays behind for a later write.
    response.cancelUpdates();
    return false;
}

void TfmSelectPersonnelResp::bkAddClick()
{
    PersonnelBrowser.DataBaseName = QStringLiteral("Fire");
    PersonnelBrowser.FDID = FDID;
    PersonnelBrowser.Shift = Shift;
    PersonnelBrowser.SelectedDate = ShiftDate.date();
    // An empty company is passed when the preference is off.
    PersonnelBrowser.Company = useCompany_ ? ApparatusId : QString();
    // OK with nothing marked is a Cancel.
    if (!RunPicker(PersonnelBrowser) || PersonnelBrowser.Selected.isEmpty())
        return;
    // Each person is checked and stored separately. If 5, 8 and 9 are picked and 8 already rides,
    // 5 and 9 are stored and one message appears for 8.
    for (const QString& key : PersonnelBrowser.Selected) {
        bool isNumber = false;
        int personnelId = key.toInt(&isNumber);
        if (!isNumber)
            personnelId = 0;
        const std::optional<QString> assigned = assignedNumber(personnelId);
        if (assigned) {
            Messages::show(MessageKind::Plain, {},
                           QStringLiteral("Personnel Member ") + *assigned +
                               QStringLiteral(" has been assigned to another Apparatus."),
                           QMessageBox::Ok);
            continue;
        }
        // A failed save ends the run, but members stored before it stay, and the list is still
        // read again below.
        if (!addMember(personnelId))
            break;
    }
    dm_.ReopenCrew();
}

void TfmSelectPersonnelResp::bkDeleteClick()
{
    const Query& crew = dm_.tqViewPersInc;
    if (Messages::confirm(
            QStringLiteral("Are you sure you wish to delete this Personnel Response Record?")) !=
            QMessageBox::Yes ||
        !crew.isOpen() || crew.isEmpty())
        return;
    // The member and his actions as the list showed them, never read again after the
    // question.
    RunUserAction([this] { dm_.DeleteCurrentMember(); });
}

void TfmSelectPersonnelResp::dbgDataDblClick()
{
    if (!dm_.tqViewPersInc.isOpen() || dm_.tqViewPersInc.isEmpty())
        return;
    {
        // The inner block destroys the window, and so detaches its grid, before ReopenCrew closes
        // the datasets it was showing.
        TfmPersonnelResponse detail(dm_, this);
        detail.exec();
    }
    dm_.ReopenCrew();
}

} // namespace fire
