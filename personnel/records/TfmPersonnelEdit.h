#pragma once

#include <initializer_list>
#include <memory>
#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;
class QStatusBar;

namespace Ui {
class TfmPersonnelEdit;
}

namespace fire {

class DataSource;
class RadioGroupLink;
class Query;
class TdmFirePersonnel;

// The dialogs that edit one detail record of the member shown in "Personnel File
// Maintenance". OK writes the record at once (the member first when not yet stored) and
// stays open when that fails; Cancel drops every unsaved change of the record's dataset.
class TfmPersonnelEdit : public QDialog {
    Q_OBJECT

public:
    explicit TfmPersonnelEdit(QWidget* parent = nullptr);
    ~TfmPersonnelEdit() override;

    // True adds a row; false edits the current one.
    bool IsNew = false;

protected:
    // Where a member dialog sets up its form.
    QWidget* clientArea() const;
    QPushButton* helpButton() const;
    QStatusBar* statusBar() const;
    TdmFirePersonnel& dm() const;
    DataSource* source() const { return source_; }

    // The record's dataset, the help topic and the control a new row starts in. Takes the
    // window's caption from the member's form.
    void setRecord(DataSource& source, int helpContext, QWidget* newRowFocus);
    // Binds the line, date and text controls of the form to their columns by object name.
    struct FieldBinding {
        const char* control;
        const char* column;
    };
    void bindFields(std::initializer_list<FieldBinding> bindings);
    // A box listing a code list's descriptions, storing the code in the column.
    void bindLookup(QComboBox* box, const char* column, Query& list);
    // A radio group storing values[i] for its i-th button.
    RadioGroupLink* bindRadio(QGroupBox* group, const char* column, const QStringList& values);
    // A code button: the code editor for the title, its choice stored in the column at once,
    // then the list read again.
    void bindCodeButton(QPushButton* button, const char* title, const char* column, Query& list);
    // A code button that only lets the user change the list, then reads it again.
    void bindListButton(QPushButton* button, const char* title, Query& list);

    // Defaults of a row started by IsNew.
    virtual void startNewRow() {}
    // Before the row is written.
    virtual void beforeSave() {}

    void showEvent(QShowEvent* event) override;

public:
    // Cancel, Escape and the close box: the record's unsaved changes are dropped.
    void reject() override;

private:
    void start();
    void bbOKClick();
    Query& query() const;

    std::unique_ptr<Ui::TfmPersonnelEdit> ui;
    DataSource* source_ = nullptr;
    QWidget* newRowFocus_ = nullptr;
    int help_ = 0;
    bool shown_ = false;
};

} // namespace fire
