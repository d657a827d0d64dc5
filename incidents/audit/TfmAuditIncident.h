#pragma once

#include "incidents/audit/AuditError.h"

#include <functional>
#include <memory>
#include <QDialog>
#include <QList>
#include <QPointer>

namespace Ui {
class TfmAuditIncident;
}

namespace fire {

// "Error Report for NFIRS 5.0": the errors of the latest audit of the open incident, beside
// the incident window while the user corrects them. A double click on a line shows its
// full text with its rule and fields.
class TfmAuditIncident : public QDialog {
    Q_OBJECT

public:
    explicit TfmAuditIncident(QWidget* owner = nullptr);
    ~TfmAuditIncident() override;

    // Fills lbErrors with the texts of the errors, replacing what it held.
    void ShowErrors(const QList<AuditError>& errors);
    const QList<AuditError>& errors() const { return errors_; }

    // "Show Hidden Forms": set by the incident window, which shows its module panels.
    std::function<void()> onViewHiddenForms;

    // The incident window's way to show errors: creates the window when there is none,
    // otherwise restores it to its normal size and brings it to the front; fills it and
    // shows it without blocking.
    static TfmAuditIncident* Present(QPointer<TfmAuditIncident>& window, QWidget* owner,
                                     const QList<AuditError>& errors);

    // Restores the window to its normal size, raises it above the incident window and makes
    // it the active window: after the question that follows its showing, whose closing gives
    // the incident window the focus again, the user corrects with the errors in sight.
    void BringToFront();

private:
    void lbErrorsDblClick();

    std::unique_ptr<Ui::TfmAuditIncident> ui;
    QList<AuditError> errors_;
};

} // namespace fire
