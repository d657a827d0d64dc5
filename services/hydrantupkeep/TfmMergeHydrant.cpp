/*
 * Lets the user choose a main and a secondary hydrant and merges the second into the first. A
 * typed number, the locator or a caller's id all end in SetSide, which looks the hydrant up, fills
 * or clears the side and revalidates the pair. Merging asks its questions first, checks the pair
 * again and then runs HydrantMerge inside one transaction. Side::id is what the merge acts on,
 * with 0 meaning not chosen; the texts are for display and for the questions. Both sides share the
 * query tqHydrantById, so each use must finish reading before the next lookup.
 */
#include "services/hydrantupkeep/TfmMergeHydrant.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/os/LogCategories.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SearchBoxLength.h"
#include "platform/ui/StatusHints.h"
#include "platform/ui/UserAction.h"
#include "services/hydrants/TdmHydrantComponents.h"
#include "services/hydrantupkeep/HydrantMerge.h"
#include "ui_TfmMergeHydrant.h"

#include <QShowEvent>

namespace fire {

TfmMergeHydrant::TfmMergeHydrant(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmMergeHydrant>())
{
    ui->setupUi(this);
    // Centred, with the system menu (the close box) only.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    define(tqHydrantById, fireDatabase, "tqHydrantById",
           QStringLiteral("SELECT HYDRANT_ID, HYDRANT_NO, LOCATION_DESCRIPTION FROM HYDRANTS "
                          "WHERE HYDRANT_ID = :HYDRANT_ID"));
    define(tqHydrantByNo, fireDatabase, "tqHydrantByNo",
           QStringLiteral("SELECT HYDRANT_ID FROM HYDRANTS WHERE HYDRANT_NO = :HYDRANT_NO"));
    ownLocator_.DataBaseName = fireDatabase;
    main_.numberBox = ui->edMainNo;
    main_.locationBox = ui->edMainLocation;
    secondary_.numberBox = ui->edSecondaryNo;
    secondary_.locationBox = ui->edSecondaryLocation;

    // The lambdas capture pointers to main_ and secondary_, which are members and so stay valid as
    // long as the dialog.
    for (Side* side : {&main_, &secondary_}) {
        SearchBoxLength::fit(side->numberBox, fireDatabase, QStringLiteral("HYDRANTS"),
                             QStringLiteral("HYDRANT_NO"));
        // Qt emits this on Enter as well as when the box loses focus, so a number is looked up
        // either way.
        connect(side->numberBox, &QLineEdit::editingFinished, this,
                [this, side]() { RunUserAction([this, side] { LeaveNumber(*side); }); });
    }
    connect(ui->sbFindMain, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { FindClick(main_); }); });
    connect(ui->sbFindSecondary, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { FindClick(secondary_); }); });
    connect(ui->bbMerge, &QAbstractButton::clicked, this,
            [this]() { RunUserAction([this] { bbMergeClick(); }); });
    connect(ui->bbClose, &QAbstractButton::clicked, this, &QDialog::accept);
}

TfmMergeHydrant::~TfmMergeHydrant()
{
    // Done while the members that the handlers use still exist; the boxes themselves are deleted
    // later, by QWidget's destructor.
    QuietChildren(this);
}

void TfmMergeHydrant::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    StatusHints::showIn(this, ui->sbStatus);
    // A caller may have set one or both sides before showing the window. This gives the Merge
    // button its first state: disabled unless two different, existing hydrants are already chosen.
    RunUserAction([this] { ValidateSelection(); });
}

// Leaves tqHydrantById open on the row found, so that SetSide can read the number and location
// from it. The caller closes the query.
bool TfmMergeHydrant::Exists(int id)
{
    if (id == 0)
        return false;
    tqHydrantById.close();
    tqHydrantById.paramByName(QStringLiteral("HYDRANT_ID")).setValue(id);
    tqHydrantById.open();
    return !tqHydrantById.isEmpty();
}

int TfmMergeHydrant::IdOfNumber(const QString& number)
{
    if (number.isEmpty())
        return 0;
    tqHydrantByNo.close();
    tqHydrantByNo.paramByName(QStringLiteral("HYDRANT_NO")).setValue(number);
    tqHydrantByNo.open();
    // Takes the first row returned if several hydrants share the number. With no row the id comes
    // out as 0, which SetSide treats as not found.
    const int id = integer(tqHydrantByNo, "HYDRANT_ID");
    tqHydrantByNo.close();
    return id;
}

bool TfmMergeHydrant::SetSide(Side& side, int id)
{
    // Cleared before the lookup, so if the query throws, the side counts as not chosen and cannot
    // be merged under its old id.
    side.id = 0;
    if (!Exists(id)) {
        side.number.clear();
        side.numberBox->clear();
        side.locationBox->clear();
        ValidateSelection();
        return false;
    }
    // The box gets the stored number, which may differ from the typed one, and side.number keeps
    // it for the questions asked later.
    side.number = trimmedText(tqHydrantById, "HYDRANT_NO");
    side.numberBox->setText(side.number);
    side.locationBox->setText(text(tqHydrantById, "LOCATION_DESCRIPTION"));
    side.id = id;
    // The row has been read by now, and ValidateSelection uses the same query for both sides.
    tqHydrantById.close();
    ValidateSelection();
    return true;
}

bool TfmMergeHydrant::SetMainHydrant(int id)
{
    return SetSide(main_, id);
}

bool TfmMergeHydrant::SetSecondaryHydrant(int id)
{
    return SetSide(secondary_, id);
}

bool TfmMergeHydrant::ValidateSelection()
{
    // The comparisons come first, so an incomplete pair, or the same hydrant twice such as 12 and
    // 12, is refused without a query. The second Exists replaces the first one's row, which is
    // fine because only the results are used.
    const bool valid = main_.id != 0 && secondary_.id != 0 && main_.id != secondary_.id &&
                       Exists(main_.id) && Exists(secondary_.id);
    tqHydrantById.close();
    ui->bbMerge->setEnabled(valid);
    return valid;
}

void TfmMergeHydrant::LeaveNumber(Side& side)
{
    // An empty or unknown number gives 0, and SetSide then clears both boxes of this side.
    SetSide(side, IdOfNumber(side.numberBox->text().trimmed()));
}

void TfmMergeHydrant::FindClick(Side& side)
{
    THydrantLocator& locator =
        dmHydrantComponents ? dmHydrantComponents->HydrantLocator : ownLocator_;
    locator.Execute(this);
    // The id is looked up like any other, so a HydrantID of 0 clears the side.
    SetSide(side, locator.HydrantID);
}

void TfmMergeHydrant::bbMergeClick()
{
    const QString question =
        QStringLiteral("This process will move all of the Hydrant Test, Outage and \n"
                       "Maintenance information for secondary hydrant number ") +
        secondary_.number + QStringLiteral(" to\nmain hydrant number ") + main_.number +
        QStringLiteral(" . You will not have an option to reverse. Are you \ncertain that you "
                       "wish to do this?");
    // No is the default button, so pressing Enter does not start a merge that cannot be undone.
    if (Messages::show(MessageKind::Warning, QString(), question,
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        Messages::information(QStringLiteral("No update took place"));
        return;
    }
    MergeHydrants();
}

bool TfmMergeHydrant::selectionAllowsMerge()
{
    if (ValidateSelection())
        return true;
    Messages::warning(
        QStringLiteral("All selections are not correct-You may not merge these hydrants."));
    return false;
}

void TfmMergeHydrant::MergeHydrants()
{
    // Checked before the question, so that the user is not asked about deleting a hydrant when the
    // pair cannot be merged at all.
    if (!selectionAllowsMerge())
        return;
    const QString deleteQuestion =
        QStringLiteral("The subsidiary files have been merged. You may delete the secondary\n"
                       "hydrant now are maintain it in the system. Do you wish to completely \n"
                       "delete hydrant number ") +
        secondary_.number + QStringLiteral(" ?");
    // Asked before the transaction starts: no row another workstation may touch stays
    // locked while the box is on screen.
    const bool deleteSecondary =
        Messages::show(MessageKind::Confirmation, QString(), deleteQuestion,
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    // Another workstation may have removed a hydrant while the box was up.
    if (!selectionAllowsMerge())
        return;
    Database& db = Database::byName(fireDatabase);
    try {
        Transaction transaction(db);
        // The order matters: deleting the secondary also takes whatever still hangs on it, so its
        // records must have moved to the main hydrant first.
        HydrantMerge::MoveRecords(db, main_.id, secondary_.id);
        if (deleteSecondary)
            HydrantMerge::DeleteSecondary(db, secondary_.id);
        // An exception from any step above skips the commit, so a failed delete also undoes the
        // moves.
        transaction.commit();
    } catch (const std::exception& e) {
        // The transaction is rolled back by now: nothing of the merge stays.
        qCWarning(lcData) << "Hydrant merge failed:" << e.what();
        Messages::error(QStringLiteral("HYDRANTMERGE-Could not successfully Merge Hydrants"));
    }
    // Runs after success and failure alike. If the secondary was deleted, it is no longer found
    // and Merge is disabled, though the boxes keep their text; if it was kept, the pair is still
    // valid and Merge stays enabled.
    ValidateSelection();
}

} // namespace fire
