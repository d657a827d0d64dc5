/*
 * Runs the audit trail report of one course, either on screen or into a PDF. Both ways build the
 * definition's path from the folder given at construction, prepare a runner holding the course
 * number, and run the same file. The folder can come from the ini lookup here, but the caller has
 * to fetch it and pass it in.
 */
#include "personnel/training/TrainingAuditTrailReport.h"

#include "core/app/ProgramInfo.h"
#include "platform/os/IniFile.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportRunner.h"
#include "platform/report/ReportsIni.h"

#include <QVariantMap>

namespace fire {

namespace {

// The first parameter the definition declares takes the course.
ReportRunner courseAuditRunner(const QString& file, int courseId)
{
    const ReportDefinition definition = ReportDefinition::fromFile(file);
    ReportRunner runner;
    // Taking front() of an empty list is undefined, so a definition without parameters runs with
    // no value set. Otherwise course 42 is passed as the text "42", under whatever name the first
    // parameter has.
    if (!definition.parameters.empty())
        runner.setParameterValues(
            QVariantMap{{definition.parameters.front().name, QString::number(courseId)}});
    return runner;
}

} // namespace

QString TrainingAuditTrailReport::ReportFolder()
{
    // The two strings are joined as they stand, so the program folder has to end with a separator.
    const IniFile ini(ProgramFolder() + QString::fromLatin1(ReportsIni::fileName));
    return ini.readString(ReportsIni::reportFolderSection(), ReportsIni::pathKey(),
                          QString::fromLatin1(ReportsIni::noPath));
}

QString TrainingAuditTrailReport::FilePath() const
{
    return ReportsIni::join(folder_, QString::fromLatin1(fileName));
}

void TrainingAuditTrailReport::Preview(int courseId, QWidget* parent) const
{
    // A fresh runner for each call keeps one course's parameter out of the next run.
    ReportRunner runner = courseAuditRunner(FilePath(), courseId);
    runner.toPreview(FilePath(), parent);
}

void TrainingAuditTrailReport::ToPdf(int courseId, const QString& pdfFile) const
{
    ReportRunner runner = courseAuditRunner(FilePath(), courseId);
    runner.toPdf(FilePath(), pdfFile);
}

} // namespace fire
