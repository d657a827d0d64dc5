#include "personnel/training/TrainingRowEdit.h"

#include "core/app/Access.h"
#include "core/app/TdmMain.h"
#include "core/app/TUserPref.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "personnel/training/TdmFireTraining.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"

#include <QDate>
#include <QLineEdit>

namespace fire {

TrainingRowEdit::TrainingRowEdit(TdmFireTraining& dm, Query& list, bool insert)
    : dm_(dm), list_(list), insert_(insert)
{
}

void TrainingRowEdit::Start(bool editExisting)
{
    if (!list_.isOpen()) {
        list_.paramByName(QStringLiteral("COURSEID")).setValue(dm_.CourseId);
        list_.open();
    }
    if (insert_)
        list_.append();
    else if (editExisting && onRow(list_))
        list_.edit();
}

bool TrainingRowEdit::Ok()
{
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
    if (list_.isOpen() && list_.isEditing())
        dm_.DiscardRow(list_);
}

void TrainingRowEdit::ShowCourseHeader(QWidget* dialog, const TdmFireTraining& dm)
{
    const auto show = [dialog](const char* name, const QString& value) {
        if (auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(name)))
            edit->setText(value);
    };
    const Query& course = dm.tqTraining;
    show("edCourseDate",
         onRow(course) && !field(course, "COURSEDATETIME").isNull()
             ? field(course, "COURSEDATETIME").asDate().toString(QStringLiteral("MM/dd/yy"))
             : QString());
    show("edShift", text(course, "TrainingShiftCdeDesc"));
    show("edTrainingType", text(course, "TrainingTypeCdeDesc"));
    show("edCategory", text(course, "TrainingCategoryCdeDesc"));
    show("edLocation", text(course, "LocationDesc"));
}

QList<int> TrainingRowEdit::PickPersonnel(const TdmFireTraining& dm)
{
    TPersonnelBrowser browser;
    browser.DataBaseName = fireDatabase;
    browser.FDID = TUserPref().DefaultFDID();
    if (onRow(dm.tqTraining))
        browser.SelectedDate = field(dm.tqTraining, "COURSEDATETIME").asDate();
    QList<int> people;
    if (browser.Execute())
        for (const QString& id : browser.Selected)
            people << id.toInt();
    return people;
}

} // namespace fire
