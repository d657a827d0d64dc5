/*
 * Gives the dialogs on the structure row their common frame: derived constructors call finishSetUp
 * last, and showing the dialog applies their operationRule.
 */
#include "incidents/structure/StructureRowDialog.h"

#include "incidents/data/TdmNewFireAdmin.h"

#include <QLayout>
#include <QPushButton>

namespace fire {

StructureRowDialog::StructureRowDialog(TdmNewFireAdmin& dm, QWidget* parent)
    : QDialog(parent), dm_(dm)
{
}

void StructureRowDialog::finishSetUp(QPushButton* ok, QPushButton* cancel)
{
    // The derived class must have run setupUi first, as layout() is null until a layout is
    // installed.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void StructureRowDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    operationRule();
}

void StructureRowDialog::done(int result)
{
    // What was typed stays, whichever button closed the dialog.
    if (dm_.tqFireStructure.isEditing())
        dm_.tqFireStructure.updateRecord();
    QDialog::done(result);
}

} // namespace fire
