/*
 * Edits one row of dsDiscipline through the base window, which calls the override here so that the
 * notes can be spell-checked ahead of the save.
 */
#include "personnel/records/TPersonnelDisciplinary.h"

#include "core/util/SpellDictionary.h"
#include "personnel/records/TdmFirePersonnel.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/spell/TVSSpell.h"
#include "ui_TPersonnelDisciplinary.h"

namespace fire {

TPersonnelDisciplinary::TPersonnelDisciplinary(QWidget* parent)
    : TfmPersonnelEdit(parent), ui(std::make_unique<Ui::TPersonnelDisciplinary>())
{
    ui->setupUi(clientArea());
    setRecord(dm().dsDiscipline, 93, nullptr);
    // The controls are bound by name, so setupUi has to create them first.
    bindFields({{"dtpDate", "DATEOFACTION"}, {"dbeReason", "REASON"}, {"dbmNotes", "NOTES"}});
    spell_ = new TVSSpell(this);
    AttachCustomDictionary(*spell_);
}

TPersonnelDisciplinary::~TPersonnelDisciplinary() = default;

void TPersonnelDisciplinary::beforeSave()
{
    // The check works on a copy; NOTES is set only when it answers true.
    QString notes = ui->dbmNotes->toPlainText();
    if (SpellCheckText(*spell_, notes))
        setChanged(*source()->dataSet(), "NOTES", notes);
}

} // namespace fire
