/*
 * Ties one form to the education row, for degrees and courses alike; a radio group stores which of
 * the two kinds the row is.
 */
#include "personnel/records/TfmEditEducation.h"

#include "personnel/records/TdmFirePersonnel.h"
#include "ui_TfmEditEducation.h"

namespace fire {

TfmEditEducation::TfmEditEducation(QWidget* parent)
    : TfmPersonnelEdit(parent), ui(std::make_unique<Ui::TfmEditEducation>())
{
    ui->setupUi(clientArea());
    // No new-row widget is given, since the constructor sets the starting focus itself below.
    setRecord(dm().dsEducation, 84, nullptr);
    bindFields({{"dbeSchoolName", "SCHOOLNAME"},
                {"dbeYearsOfSchool", "YEARSOFSCHOOL"},
                {"dbeDegreeEarned", "DEGREESEARNED"},
                {"dbeCourseOfStudy", "COURSEOFSTUDY"},
                {"dbeGrade", "GRADE"},
                {"dbeHours", "COURSEHOURS"},
                {"dbeScore", "COURSESCORE"},
                {"dtpCourseDate", "COURSEDATE"}});
    // Values go by button position: the first button stores "0", the second "1".
    bindRadio(ui->rgType, "DEGREESCOURSEFLAG", {QStringLiteral("0"), QStringLiteral("1")});
    // The type comes first, for a new entry and an old one alike.
    ui->rgType->setFocus();
    // Focus given to the dialog itself is passed on to the first type button.
    setFocusProxy(ui->rgType0);
}

TfmEditEducation::~TfmEditEducation() = default;

} // namespace fire
