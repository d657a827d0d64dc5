#pragma once

#include <QString>

class QWidget;

namespace fire {

// A course's training audit trail, from the report definition TrainingAuditTrail.rpt in the
// report folder that Reports.ini in the program folder names.
class TrainingAuditTrailReport {
public:
    static constexpr const char* fileName = "TrainingAuditTrail.rpt";

    // [Default] PATH of Reports.ini in the program folder; "no path given" without one.
    static QString ReportFolder();

    explicit TrainingAuditTrailReport(const QString& reportFolder) : folder_(reportFolder) {}

    QString FilePath() const;
    // The report with its first parameter the course's COURSEID, in a maximised preview at
    // page width. Raises ReportError when the definition cannot be run.
    void Preview(int courseId, QWidget* parent = nullptr) const;
    void ToPdf(int courseId, const QString& pdfFile) const;

private:
    QString folder_;
};

} // namespace fire
