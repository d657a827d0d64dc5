#pragma once

#include "platform/data/ClientDataSet.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TReconcileErrorForm;
}

namespace fire {

// "Update Error": one change of a client dataset that the database refused, with the
// server's message, the kind of change and each field's new and original value. The user
// chooses what becomes of the change: Skip (it stays pending), Cancel (it is undone),
// Correct (it is tried again) or Abort (the apply stops here). Closing the window aborts.
class TReconcileErrorForm : public QDialog {
    Q_OBJECT

public:
    TReconcileErrorForm(ClientDataSet& delta, UpdateKind kind, const QString& error,
                        QWidget* parent = nullptr);
    ~TReconcileErrorForm() override;

    ReconcileAction Action() const;

    // "Modified", "Inserted" or "Deleted".
    static QString UpdateKindText(UpdateKind kind);

private:
    void fillFields(ClientDataSet& delta, UpdateKind kind);

    std::unique_ptr<Ui::TReconcileErrorForm> ui;
};

// The client datasets' reconcile handler: shows "Update Error" for the change and answers
// the action chosen.
ReconcileAction HandleReconcileError(ClientDataSet& delta, UpdateKind kind, const QString& error);

} // namespace fire
