/*
 * Shows one refused change in a modal dialog and turns the user's answer into a ReconcileAction.
 * HandleReconcileError() builds the form, which fills its grid from the delta at once, runs it and
 * then asks Action(). The answer rests on both the dialog's result and the checked radio button,
 * so it is read after exec() and before the form goes.
 */
#include "platform/ui/TReconcileErrorForm.h"

#include "ui_TReconcileErrorForm.h"

#include <QApplication>
#include <QTableWidgetItem>

namespace fire {

namespace {

// A value as the grid shows it; an unassigned new value reads "<Unchanged>".
QString shown(const Field& field, const QVariant& value)
{
    // Keeps a null apart from an empty text, which would show as a blank cell.
    if (value.isNull())
        return QStringLiteral("<Null>");
    return field.format(value);
}

} // namespace

TReconcileErrorForm::TReconcileErrorForm(ClientDataSet& delta, UpdateKind kind,
                                         const QString& error, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TReconcileErrorForm>())
{
    ui->setupUi(this);
    // Set as plain text, so that characters such as "<" in the message are not taken for markup.
    ui->meErrorMessage->setPlainText(error);
    ui->edUpdateType->setText(UpdateKindText(kind));
    fillFields(delta, kind);
    ui->rbSkip->setChecked(true);
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
TReconcileErrorForm::~TReconcileErrorForm() = default;

QString TReconcileErrorForm::UpdateKindText(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Insert:
        return QStringLiteral("Inserted");
    case UpdateKind::Delete:
        return QStringLiteral("Deleted");
    default:
        return QStringLiteral("Modified");
    }
}

void TReconcileErrorForm::fillFields(ClientDataSet& delta, UpdateKind kind)
{
    QTableWidget* grid = ui->sgFields;
    grid->setRowCount(0);
    for (const auto& f : delta.fields()) {
        if (f->kind() != FieldKind::Data)
            continue;
        const int row = grid->rowCount();
        grid->insertRow(row);
        // A deleted row has no new values and an inserted one no original values, so those cells
        // stay blank. For a modified row, a field changed from A to B reads B, then A; an
        // untouched one reads "<Unchanged>", then A.
        const QString modified = kind == UpdateKind::Delete ? QString()
                                 : f->newValueAssigned()    ? shown(*f, f->newValue())
                                                            : QStringLiteral("<Unchanged>");
        const QString original = kind == UpdateKind::Insert ? QString() : shown(*f, f->oldValue());
        const QStringList cells{f->fieldName(), modified, original};
        for (int column = 0; column < cells.size(); ++column)
            grid->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    grid->resizeColumnsToContents();
}

ReconcileAction TReconcileErrorForm::Action() const
{
    // bbCancel, Escape and closing the window all reject the dialog and abort, whichever radio
    // button is checked. rbCancel is a different answer: it counts only when the dialog was
    // accepted.
    if (result() != QDialog::Accepted)
        return ReconcileAction::Abort;
    if (ui->rbCancel->isChecked())
        return ReconcileAction::Cancel;
    if (ui->rbCorrect->isChecked())
        return ReconcileAction::Correct;
    if (ui->rbAbort->isChecked())
        return ReconcileAction::Abort;
    return ReconcileAction::Skip;
}

ReconcileAction HandleReconcileError(ClientDataSet& delta, UpdateKind kind, const QString& error)
{
    TReconcileErrorForm form(delta, kind, error, QApplication::activeWindow());
    form.exec();
    return form.Action();
}

} // namespace fire
