/*
 * Edits the current remark of the shared remarks query in a text box bound to its REMARK field. OK
 * moves the typed text into the record, spell-checks it and keeps the change in the cache; Cancel
 * drops the cached changes.
 */
#include "incidents/arson/TfmArsonRemarks.h"

#include "core/util/SpellDictionary.h"
#include "incidents/arson/TdmArsonInvestigation.h"
#include "incidents/servicecasualty/CachedListEdit.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/FieldLink.h"
#include "ui_TfmArsonRemarks.h"

namespace fire {

TfmArsonRemarks::TfmArsonRemarks(TdmArsonInvestigation& dm, QWidget* parent)
    : QDialog(parent), VSSpell(this), dm_(dm), ui(std::make_unique<Ui::TfmArsonRemarks>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmArsonRemarks"));
    dm_.tqRemarks.open();
    Binder::bind(ui->meRemark, &dm_.dsRemarks, QStringLiteral("REMARK"));
    AttachCustomDictionary(VSSpell);
    // accept() and reject() are virtual, so these connections reach the overrides below.
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmArsonRemarks::~TfmArsonRemarks() = default;

void TfmArsonRemarks::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    ui->meRemark->setReadOnly(readOnly);
    if (FieldLink* link = FieldLink::of(ui->meRemark))
        link->setReadOnly(readOnly);
}

void TfmArsonRemarks::accept()
{
    // In a read-only dialog OK takes the Cancel path, so nothing is kept.
    if (readOnly_) {
        reject();
        return;
    }
    Query& remarks = dm_.tqRemarks;
    if (FieldLink* link = FieldLink::of(ui->meRemark))
        link->updateRecord();
    QString text = ui->meRemark->toPlainText().trimmed();
    // Without a row there is nothing to store into, and a text of blanks only skips both the spell
    // check and the trimmed write.
    if (!text.isEmpty() && !remarks.isEmpty()) {
        SpellCheckText(VSSpell, text);
        if (!remarks.isEditing())
            remarks.edit();
        field(remarks, "REMARK").setAsString(text);
    }
    CachedListEdit::Keep(remarks);
    QDialog::accept();
}

void TfmArsonRemarks::reject()
{
    CachedListEdit::Drop(dm_.tqRemarks);
    QDialog::reject();
}

} // namespace fire
