#pragma once

#include "core/hosts/ReportDesign.h"
#include "core/hosts/ReportViewCatalogue.h"
#include "platform/data/Database.h"

#include <memory>
#include <QDialog>
#include <QTemporaryDir>

class QComboBox;
class QTableWidget;

namespace Ui {
class TfmReportDesigner;
}

namespace fire {

class ReportRowsModel;

// "Report Designer": a list report built from one view of the database (its columns,
// conditions, groups and order), shown in a grid, saved as a report definition in the report
// folder and listed in a category of Reports.ini. Reports it cannot rebuild, and those that
// ship with the program, open read-only and are saved under a new name.
class TfmReportDesigner : public QDialog {
    Q_OBJECT

public:
    explicit TfmReportDesigner(QWidget* parent = nullptr,
                               const QString& databaseName = fireDatabase);
    ~TfmReportDesigner() override;

    // The design as the window shows it, and shown anew.
    ReportDesign design() const;
    void setDesign(const ReportDesign& design);
    QString fileName() const { return fileName_; }
    bool isReadOnly() const { return readOnly_; }

    void newReport();
    // Each answers true when it did what it was asked.
    bool openReport();
    bool openFile(const QString& path);
    bool save();
    bool saveAs();
    bool addToCategory();
    void showRows();
    void printPreview();

private:
    void pickView();
    void showViewColumns(const ReportView* view);
    void clearDesignTables();
    void addColumnRow(const ReportDesignColumn& column);
    void addSelectedColumns();
    void moveColumn(int by);
    void addConditionRow(const ReportDesignCondition& condition);
    void setGroupRow(int row, const ReportDesignGroup& group);
    void addOrderRow(const ReportDesignOrder& order);
    QComboBox* columnCombo(const QString& current, bool withNone, bool numericOnly) const;
    static QString comboText(const QTableWidget* table, int row, int column);
    static QString cellText(const QTableWidget* table, int row, int column);
    static bool cellChecked(const QTableWidget* table, int row, int column);

    const ReportView* currentView() const;
    QString reportFolder() const;
    // The definition file's content for the design; raises ReportError.
    QByteArray definitionBytes(const QString& path) const;
    bool write(const QString& path);
    void setFile(const QString& path, bool readOnly);
    void setDesignEnabled(bool enabled);

    std::unique_ptr<Ui::TfmReportDesigner> ui;
    QString databaseName_;
    ReportViewCatalogue catalogue_;
    ReportRowsModel* rows_;
    QString fileName_;
    bool readOnly_ = false;
    // A definition the designer did not build: kept as it is, saved as a copy.
    QByteArray foreign_;
    bool loading_ = false;
    QTemporaryDir scratch_;
};

} // namespace fire
