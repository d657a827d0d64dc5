#pragma once

#include "core/userdefined/DatabaseLocation.h"
#include "core/userdefined/ReportingView.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

#include <array>
#include <memory>
#include <QDialog>

class QLineEdit;

namespace Ui {
class TfmEditLabels;
}

namespace fire {

// "User Defined Field Labels": the twelve labels of one type. OK stores them, empties the
// values of fields that lost their label in every record of the type, and rebuilds the
// type's reporting view, all in one transaction; names the view cannot take are refused
// first, and a failure keeps the old view and every change for another try.
class TfmEditLabels : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditLabels(QWidget* parent = nullptr);
    ~TfmEditLabels() override;

    // Shows the window for a type modally, as the type window and the fields panel open it.
    static void EditType(QWidget* parent, const QString& typeCode, const QString& databaseName,
                         const DatabaseLocation& location, const QString& user,
                         const QString& password);

    Query tqLabels;
    UpdateSql usqlLabels;
    DataSource dsLabels;

    void SetTypeCode(const QString& typeCode);
    // Closes the datasets and points them at the database; raises "Failed to Set the
    // DataBaseName" when that cannot be done.
    void SetDatabaseName(const QString& name);
    // Kept for callers that set them; the window works on the program's own connection.
    DatabaseLocation Location;
    QString User;
    QString Password;

    // The labelled fields, in the order of the labels row.
    QList<ReportingView::Label> LabelList() const;
    QString ViewName() const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void FormShow();
    void LabelsChanged();
    void OkClick();
    void Store(const ReportingView& view);
    // Empties, in every record of the type, the values of the fields without a label.
    void ClearUnlabelledValues(const QList<ReportingView::Label>& labels);
    int LabelID() const;

    std::unique_ptr<Ui::TfmEditLabels> ui;
    std::array<QLineEdit*, 12> boxes_{};
    QString typeCode_;
    bool shown_ = false;
};

} // namespace fire
