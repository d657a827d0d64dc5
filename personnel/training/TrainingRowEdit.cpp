/*
 * Carries one row of a course list through its life in a dialog: opened and started, then written
 * or dropped through the data module. It holds references to the module and the list, so both must
 * outlive it. The static helpers serve the same dialogs by binding display boxes by object name
 * and by running the personnel picker.
 */
#include "personnel/training/TrainingRowEdit.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "core/app/TUserPref.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "personnel/training/TdmFireTraining.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"

#include <QDate>
#include <QLineEdit>

namespace fire {

TrainingRowEdit::TrainingRowEdit(TdmFireTraining& dm, Query& list, bool insert)
    : dm_(dm), list_(list), insert_(insert)
{
}

void TrainingRowEdit::Start(bool editExisting)
{
    // The course number is set just before opening, so a list that is already open keeps the rows
    // it was opened with.
    if (!list_.isOpen()) {
        list_.paramByName(QStringLiteral("COURSEID")).setValue(dm_.CourseId);
        list_.open();
    }
    // Insert takes precedence over editExisting. The onRow test keeps an empty list out of edit.
    if (insert_)
        list_.append();
    else if (editExisting && onRow(list_))
        list_.edit();
}

bool TrainingRowEdit::Ok()
{
    // The right is tested at OK, so a user without it can fill in the dialog but loses the change
    // here. The result is true as well, which closes the dialog after a denial.
    if (!CheckAccess(CurrentUserID(), 3, 5)) {
        ShowAccessDenied();
        dm_.DiscardRow(list_);
        return true;
    }
    dm_.ApplyRow(list_);
    return true;
}

void TrainingRowEdit::Cancel()
{
    // The test makes a second call, or one on a row merely viewed, do nothing.
    if (list_.isOpen() && list_.isEditing())
        dm_.DiscardRow(list_);
}

void TrainingRowEdit::BindShown(QWidget* dialog, DataSource* source,
                                std::initializer_list<std::pair<const char*, const char*>> boxes)
{
    // Boxes are found by object name at run time, and a name the dialog lacks is skipped silently.
    // Renaming a box in the form therefore leaves it unbound without any error.
    for (const auto& [name, column] : boxes)
        if (auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(name)))
            Binder::bind(edit, source, QLatin1String(column))->setReadOnly(true);
}

void TrainingRowEdit::BindCourseHeader(QWidget* dialog, TdmFireTraining& dm)
{
    BindShown(dialog, &dm.dsTraining,
              {{"edCourseDate", "COURSEDATETIME"},
               {"edShift", "TrainingShiftCdeDesc"},
               {"edTrainingType", "TrainingTypeCdeDesc"},
               {"edCategory", "TrainingCategoryCdeDesc"},
               {"edLocation", "LocationDesc"}});
}

QList<int> TrainingRowEdit::PickPersonnel(const TdmFireTraining& dm)
{
    TPersonnelBrowser browser;
    browser.DataBaseName = fireDatabase;
    browser.FDID = TUserPref().DefaultFDID();
    // Without a current course the picker keeps its own default date.
    if (onRow(dm.tqTraining))
        browser.SelectedDate = field(dm.tqTraining, "COURSEDATETIME").asDate();
    // Filled only after a confirmed pick, in the picker's order, which matters to a caller that
    // takes just the first person.
    QList<int> people;
    if (browser.Execute())
        for (const QString& id : browser.Selected)
            people << id.toInt();
    return people;
}

} // namespace fire
