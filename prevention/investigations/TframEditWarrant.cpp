/*
 * Binds the widgets of one warrant to the row held by the warrants module, and keeps the served
 * person's name beside the number. The constructor opens the lists, then the warrant, then binds.
 * After that, a choice of person or a new showing of the frame leads to RefreshServedName, and the
 * two code buttons go through maintainCodes.
 */
#include "prevention/investigations/TframEditWarrant.h"

#include "incidents/modules/CodedFields.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvWarrants.h"
#include "ui_TframEditWarrant.h"

namespace fire {

TframEditWarrant::TframEditWarrant(TdmInvWarrants& warrants, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TframEditWarrant>()), warrants_(warrants)
{
    ui->setupUi(this);
    for (Query* query : {&warrants_.tqWarrantType, &warrants_.tqWarrantReason, &warrants_.tqPeople})
        openIfClosed(*query);
    warrants_.OpenWarrant();

    DataSource* warrant = &warrants_.dsWarrant;
    CodedFields::bind(
        {{ui->dbeWarrantType, ui->dblcWarrantType, warrant, "WARRANTTYPE",
          &warrants_.tqWarrantType},
         {ui->dbeReason, ui->dblcReason, warrant, "REASON", &warrants_.tqWarrantReason}});
    Binder::bind(ui->dtpDateServed, warrant, QStringLiteral("DATESERVED"));
    Binder::bind(ui->dtpBeginningDate, warrant, QStringLiteral("BEGINNINGDATE"));
    Binder::bind(ui->dtpEndingDate, warrant, QStringLiteral("ENDINGDATE"));
    // The closed box shows the person's number, the field beside it the name.
    Binder::bind(ui->dblcPersonServed, warrant, QStringLiteral("OWNERNAMEID"),
                 LookupList{&warrants_.tqPeople, QStringLiteral("PERSONID"),
                            QStringLiteral("PERSONID;LAST_NAME;FIRST_NAME;MIDDLE_NAME"), 0});
    // A choice is written by the link first (it connected first), then the name follows.
    for (auto signal : {&QComboBox::currentIndexChanged, &QComboBox::activated})
        connect(ui->dblcPersonServed, signal, this,
                [this]() { RunUserAction([this]() { RefreshServedName(); }); });

    // The title picks the code set to maintain, and the matching list is the one bound to the
    // field beside the button.
    connect(ui->sbWarrantType, &QToolButton::clicked, this,
            [this]() { maintainCodes(QStringLiteral("INVESTIGATION WARRANT TYPE")); });
    connect(ui->sbReason, &QToolButton::clicked, this,
            [this]() { maintainCodes(QStringLiteral("INVESTIGATION WARRANT REASON")); });
    ui->gbOfficersPermitted->hide();
    RefreshServedName();
}

TframEditWarrant::~TframEditWarrant()
{
    QuietChildren(this);
}

void TframEditWarrant::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The people may have changed since the frame was made.
    RunUserAction([this]() {
        // Closing and opening runs the people query again. The name is refreshed last because it
        // is looked up in the new rows.
        warrants_.ClosePeople();
        warrants_.OpenPeople();
        RefreshServedName();
    });
}

void TframEditWarrant::RefreshServedName()
{
    // A number of zero or below means nobody is chosen. With 0 the method returns at the first
    // test. With 12 it needs an open list holding PERSONID 12, and if locate fails the text is
    // left alone.
    const int person = integer(warrants_.tqWarrant, "OWNERNAMEID");
    if (person <= 0 || !warrants_.tqPeople.isOpen() ||
        !warrants_.tqPeople.locate(QStringLiteral("PERSONID"), person))
        return;
    // By now locate has put the people list on the served person.
    ui->edServedName->setText(warrants_.ServedPersonName());
}

void TframEditWarrant::maintainCodes(const QString& title)
{
    RunUserAction([&]() {
        warrants_.investigation().BrowseCode(title);
        // No result of the picker is tested: the lists are reloaded after every normal return, so
        // added codes can show.
        warrants_.ReloadCodeLists();
    });
}

} // namespace fire
