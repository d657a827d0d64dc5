#pragma once

#include <memory>
#include <QDialog>
#include <QString>

namespace Ui {
class TfmEditE911;
}

namespace fire {

class TdmE911;

// "E911 Interface Record Maintenance": one E911 record with its call details and remarks,
// found through the E911 search, edited and saved; the NFIRS panel shows the incident made
// from the record. Edit closes the window with E911EditResult so that the caller opens
// that incident.
class TfmEditE911 : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditE911(TdmE911& dm, QWidget* parent = nullptr);
    ~TfmEditE911() override;

    // The incident key last shown in the NFIRS panel; empty before the first Find.
    QString IncidentNo;
    QString Exposure;
    QString FDID;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void bind();
    void showAddress();
    void pickCode(const QString& title);
    void sbLocationClick();
    void sbBusinessClick();
    void bbFindClick();
    void bbCreateClick();
    void bbInsertClick();
    void bbDeleteClick();
    void bbOKClick();
    void bbApplyClick();
    void bbCancelClick();
    // Steps 4 and 5 of Find: the link of the current record in the NFIRS panel.
    void showLink();
    // Runs a button's work after the details grid's open cell is written; a database error
    // is shown and leaves the window open.
    void guarded(const std::function<void()>& work);

    TdmE911& dm_;
    std::unique_ptr<Ui::TfmEditE911> ui;
};

} // namespace fire
