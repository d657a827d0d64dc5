/*
 * Edits the assignment of one department member to an investigation. Most boxes are bound directly
 * to the member row, but the arrival and departure pickers are not: showTimes fills them from the
 * row and writeTime stores them back with a full date. Signals of the row trigger showTimes, and a
 * post asks for writeTime first, so pickers and row stay in step. The person type decides whether
 * the times and the duration can be entered. Name, call number and rank are plain text that
 * ShowMember reads from the module.
 */
#include "prevention/investigations/TfraPersonnelInvolved.h"
#include "prevention/investigations/InvFrameEntry.h"

#include "core/personnelpicker/TPersonnelBrowser.h"
#include "incidents/modules/CodedFields.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/data/WallClock.h"
#include "platform/ui/Binder.h"
#include "platform/ui/DateEditLink.h"
#include "platform/ui/LockedControl.h"
#include "platform/ui/TypedDateReader.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/InvestigationCodeButtons.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "ui_TfraPersonnelInvolved.h"

#include <QTimeEdit>

namespace fire {

TfraPersonnelInvolved::TfraPersonnelInvolved(TdmInvPersonnel& dm, QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::TfraPersonnelInvolved>()), dm_(dm)
{
    ui->setupUi(this);
    openIfClosed(dm_.tqPersonType);
    // The default runs the real picker; FindPersonnel calls it through this member, so a
    // replacement has to be set after construction.
    RunPicker = [](TPersonnelBrowser& picker) { return picker.Execute(); };

    DataSource* member = &dm_.dsPersonnel;
    // The type box follows the row, so the times follow it whoever changes the type.
    connect(ui->dbePersonType, &QLineEdit::textChanged, this,
            [this](const QString& type) { followPersonType(type); });
    // Bound after the textChanged connection, so a type that binding puts in the box is followed
    // too.
    CodedFields::bind(
        {{ui->dbePersonType, ui->dblcPersonType, member, "PERSONTYPE", &dm_.tqPersonType}});
    InvestigationCodeButtons::connect(
        this, dm_.tqPersonnel, {{ui->sbPersonType, "INVESTIGATION PERSONNEL TYPE", "PERSONTYPE"}});
    connect(ui->sbPersonType, &QToolButton::clicked, this,
            [this]() { RunUserAction([this]() { dm_.ReloadCodeLists(); }); });

    Binder::bind(ui->dtpDateAssigned, member, QStringLiteral("DATEASSIGNED"));
    Binder::bind(ui->dbeDuration, member, QStringLiteral("DURATION"));
    // A time picker holds one fixed day, so the stored day is kept beside it.
    for (const auto& [picker, column] : timeBoxes()) {
        // Qt shows the special text in place of the value at the minimum, which lets a picker look
        // empty.
        picker->setMinimumTime(QTime(0, 0));
        picker->setSpecialValueText(QStringLiteral(" "));
        TypedDateReader::on(picker);
        connect(picker, &QAbstractSpinBox::editingFinished, this,
                [this, picker = picker, column = column]() {
                    RunUserAction([&]() { writeTime(picker, column); });
                });
    }
    Query& row = dm_.tqPersonnel;
    // Other columns do not affect the pickers, so their changes are ignored.
    connect(&row, &DataSet::fieldChanged, this, [this](Field* changed) {
        if (changed->fieldName() == QLatin1String("ARRIVETIME") ||
            changed->fieldName() == QLatin1String("DEPARTTIME"))
            showTimes();
    });
    for (auto signal : {&DataSet::layoutChanged, &DataSet::scrolled})
        connect(&row, signal, this, [this]() { showTimes(); });
    connect(&row, &DataSet::rowChanged, this, [this]() { showTimes(); });
    // A post takes what is typed, as the bound boxes do.
    connect(&row, &DataSet::updateRecordRequested, this, [this]() {
        // editingFinished comes when the picker loses focus or Enter is pressed, so a post can
        // arrive before it while a time is still being typed.
        for (const auto& [picker, column] : timeBoxes())
            writeTime(picker, column);
    });
    // The signals above cover later changes only; the row is already open, so the first state is
    // shown here.
    showTimes();
    followPersonType(ui->dbePersonType->text());

    connect(ui->sbFindPersonnel, &QToolButton::clicked, this,
            [this]() { RunUserAction([this]() { FindPersonnel(); }); });
    InvFrameEntry::connect(this, [this]() { ShowMember(); });
}

TfraPersonnelInvolved::~TfraPersonnelInvolved()
{
    // The entry handler calls ShowMember on this frame, so it goes first.
    InvFrameEntry::disconnect(this);
    // The row outlives the frame.
    dm_.tqPersonnel.disconnect(this);
    QuietChildren(this);
}

void TfraPersonnelInvolved::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    RunUserAction([this]() { ShowMember(); });
}

void TfraPersonnelInvolved::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Layouts can resize a frame that is still hidden, and ShowMember would then put the row in
    // edit too early.
    if (isVisible())
        RunUserAction([this]() { ShowMember(); });
}

void TfraPersonnelInvolved::ShowMember()
{
    ui->edEmployeeName->setText(dm_.PersonnelName());
    ui->edCallNo->setText(dm_.PersonnelCallNo());
    ui->edRank->setText(dm_.PersonnelRank());
    // A row already in edit is left alone, since this runs on each show, resize and entry.
    if (onRow(dm_.tqPersonnel) && !dm_.PersonnelEditing())
        dm_.EditPersonnel();
}

void TfraPersonnelInvolved::FindPersonnel()
{
    const TdmInvPersonnel::PickerStart start = dm_.PersonnelPickerStart();
    TPersonnelBrowser picker;
    picker.DataBaseName = fireDatabase;
    picker.FDID = start.fdid;
    picker.SelectedDate = start.date;
    picker.ViewAll = true;
    // A cancelled picker or an empty selection leaves the assigned member as it was.
    if (!RunPicker(picker) || picker.Selected.isEmpty())
        return;
    // Only the first of the selected members is used, and the display is refreshed from the module
    // afterwards.
    dm_.AssignPersonnel(picker.Selected.first().toInt());
    ShowMember();
}

// The one place that pairs each picker with its column; the loops in this class go through it.
std::array<TfraPersonnelInvolved::TimeBox, 2> TfraPersonnelInvolved::timeBoxes() const
{
    return {{{ui->dtpArriveTime, "ARRIVETIME"}, {ui->dtpDepartTime, "DEPARTTIME"}}};
}

void TfraPersonnelInvolved::showTimes()
{
    const Query& row = dm_.tqPersonnel;
    for (const auto& [picker, column] : timeBoxes()) {
        const QDateTime value = onRow(row) && !field(row, column).isNull()
                                    ? field(row, column).asDateTime()
                                    : QDateTime();
        // The stored time is moved to the picker's own day: a row holding 5 March 14:30 shows
        // 14:30 without changing the picker's date. A null column or a missing row shows as blank.
        TypedDateReader::on(picker)->show(value.isValid() ? wallClock(picker->date(), value.time())
                                                          : QDateTime());
    }
}

void TfraPersonnelInvolved::writeTime(QTimeEdit* picker, const char* column)
{
    Query& row = dm_.tqPersonnel;
    if (!onRow(row))
        return;
    // Typed text is taken over first, so the blank test and the time below see what the user
    // entered.
    TypedDateReader::on(picker)->take();
    // An emptied picker clears the column, but a column that is already null is not marked as
    // changed.
    if (DateEditLink::isBlank(picker)) {
        if (!field(row, column).isNull())
            setChanged(row, column, QVariant());
        return;
    }
    // With no arrival stored and 5 March as the date assigned, typing 14:30 gives 5 March 14:30.
    // If an arrival on 6 March is already stored, the same typing gives 6 March 14:30.
    QDate day;
    if (!field(row, column).isNull())
        day = field(row, column).asDateTime().date();
    else if (!field(row, "DATEASSIGNED").isNull())
        day = field(row, "DATEASSIGNED").asDate();
    else
        day = dm_.PersonnelPickerStart().date;
    // Today is the last resort when the chosen source gave no valid day.
    if (!day.isValid())
        day = QDate::currentDate();
    const QDateTime value = wallClock(day, picker->time());
    // Leaving a picker without changing its time writes nothing, so the row is not marked as
    // changed for it.
    if (field(row, column).isNull() || wallClock(field(row, column).asDateTime()) != value)
        setChanged(row, column, value);
}

void TfraPersonnelInvolved::followPersonType(const QString& type)
{
    // Spaces around the code are ignored: " 2 " opens the boxes, while "12" or an empty type locks
    // them.
    const bool atScene = type.trimmed() == QLatin1String("2");
    for (QWidget* label : std::initializer_list<QWidget*>{ui->lblArriveTime, ui->lblDepartTime,
                                                          ui->lblDuration, ui->lblMinutes})
        label->setEnabled(atScene);
    // The labels are merely disabled, but the boxes go through LockedControl, with the lock being
    // the opposite of atScene.
    for (QWidget* box :
         std::initializer_list<QWidget*>{ui->dtpArriveTime, ui->dtpDepartTime, ui->dbeDuration})
        LockedControl::set(box, !atScene, QPalette::Button);
}

} // namespace fire
