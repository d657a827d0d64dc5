#pragma once

#include "platform/report/ReportDefinition.h"

#include <memory>
#include <QDialog>
#include <QVariantMap>
#include <vector>

namespace Ui {
class TfmReportParameters;
}

namespace fire {

// "Report Parameters": one box per parameter the report still needs, filled with its default.
class TfmReportParameters : public QDialog {
    Q_OBJECT

public:
    TfmReportParameters(const QString& title, const std::vector<ReportParameter>& parameters,
                        QWidget* parent = nullptr);
    ~TfmReportParameters() override;

    // The values as typed, by parameter name; an empty integer or text box gives NULL.
    QVariantMap values() const;

private:
    std::unique_ptr<Ui::TfmReportParameters> ui;
    std::vector<ReportParameter> parameters_;
    std::vector<QWidget*> editors_;
};

} // namespace fire
