/*
 * Edits the casualty's remarks in the data module's cached list, through a grid and a memo bound
 * to the same source. Add appends a row and Delete removes the current one, both without writing
 * to the database. OK corrects the current remark and posts it to the cache, while Cancel empties
 * the cache of remark changes.
 */
#include "incidents/servicecasualty/TfmServRemarks.h"

#include "core/util/SpellDictionary.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/servicecasualty/CachedListEdit.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Binder.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmServRemarks.h"

#include <QHeaderView>

namespace fire {

TfmServRemarks::TfmServRemarks(TdmNewFireAdmin& dm, QWidget* parent)
    : QDialog(parent), VSSpell(this), dm_(dm), ui(std::make_unique<Ui::TfmServRemarks>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmServRemarks"));
    Query& remarks = dm_.tqServiceRemarks;
    remarks.open();
    dsServiceRemarks.setDataSet(&remarks);
    field(remarks, "REMARKS").displayLabel = QStringLiteral("Remarks");
    ui->dbgRemarks->setDataSource(&dsServiceRemarks, {QStringLiteral("REMARKS")});
    ui->dbgRemarks->horizontalHeader()->setStretchLastSection(true);
    ui->dbgRemarks->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->meRemark->setMaxLength(RemarkLimit);
    Binder::bind(ui->meRemark, &dsServiceRemarks, QStringLiteral("REMARKS"));
    AttachCustomDictionary(VSSpell);
    connect(ui->bbAdd, &QPushButton::clicked, this,
            [this]() { RunUserAction([this] { bbAddClick(); }); });
    connect(ui->bbDelete, &QPushButton::clicked, this, [this]() { bbDeleteClick(); });
    connect(ui->bbOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfmServRemarks::~TfmServRemarks()
{
    // The grid is a child widget, destroyed by the base class after the member dsServiceRemarks,
    // so it must let go of the source first.
    ui->dbgRemarks->setDataSource(nullptr);
}

void TfmServRemarks::bbAddClick()
{
    dm_.tqServiceRemarks.append();
    ui->meRemark->setFocus();
}

void TfmServRemarks::bbDeleteClick()
{
    CachedListEdit::RemoveCurrent(dm_.tqServiceRemarks);
}

void TfmServRemarks::accept()
{
    Query& remarks = dm_.tqServiceRemarks;
    // The remark is stored as checked: without its surrounding blanks, corrected.
    QString text = ui->meRemark->toPlainText().trimmed();
    // Blank text skips the spell check and leaves the field as it stands, but a row being edited
    // is still posted below.
    if (!text.isEmpty() && !remarks.isEmpty()) {
        SpellCheckText(VSSpell, text, RemarkLimit,
                       QStringLiteral("Remarks text may not exceed 255 characters."));
        // A row just added is already in edit mode; one merely selected must enter it before its
        // field can be set.
        if (!remarks.isEditing())
            remarks.edit();
        field(remarks, "REMARKS").setAsString(text);
    }
    CachedListEdit::Keep(remarks);
    QDialog::accept();
}

void TfmServRemarks::reject()
{
    // This drops all pending remark changes, including those kept by an earlier OK that the
    // casualty window has not saved yet.
    CachedListEdit::Drop(dm_.tqServiceRemarks);
    QDialog::reject();
}

} // namespace fire
