#pragma once

#include <memory>
#include <QDialog>

class QLineEdit;

namespace Ui {
class TfmEditSiteLog;
}

namespace fire {

class TdmInvPersonnel;

// "Edit Log Entry": one entry of an investigation's site log, on the module's open entry
// row. The person and the security officer are PERSONNEL.ID values: typed as the name of
// one of the investigation's members, or picked from the whole register with "...". OK
// writes the entry and closes; a failed write leaves the dialog open with the entry pending.
class TfmEditSiteLog : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditSiteLog(TdmInvPersonnel& dm, QWidget* parent = nullptr);
    ~TfmEditSiteLog() override;

    // Refuses an entry without a known person; otherwise writes it and closes with OK.
    void OkClick();
    // The personnel picker for the box's column.
    void PickPerson(QLineEdit* box, const char* column);

private:
    void showPeople();
    // The typed name's member into the box's column; an emptied box clears it.
    void personTyped(const QString& name, const char* column);

    std::unique_ptr<Ui::TfmEditSiteLog> ui;
    TdmInvPersonnel& dm_;
};

} // namespace fire
