/*
 * Shows the remarks of an arson investigation as a one-column grid and opens a remark in its own
 * dialog. Both dialogs work on the same remarks query of the data module, so the list and the
 * editor share one current row. ArsonListWindow wires the buttons and calls openRemark() through
 * the callback it is given.
 */
#include "incidents/arson/TfmArsonRemarksSearch.h"

#include "incidents/arson/ArsonListWindow.h"
#include "incidents/arson/TdmArsonInvestigation.h"
#include "incidents/arson/TfmArsonRemarks.h"
#include "platform/data/DataSetHelpers.h"
#include "ui_TfmArsonRemarksSearch.h"

#include <QHeaderView>

namespace fire {

namespace {

ArsonListWindow controls(Ui::TfmArsonRemarksSearch& ui)
{
    return {ui.dbgRemarks, ui.bbInsert, ui.bbDeleteItem, ui.bbOK, ui.bbCancel};
}

} // namespace

TfmArsonRemarksSearch::TfmArsonRemarksSearch(TdmArsonInvestigation& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmArsonRemarksSearch>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fmArsonRemarksSearch"));
    Query& remarks = dm_.tqRemarks;
    remarks.open();
    field(remarks, "REMARK").displayLabel = QStringLiteral("Remark");
    controls(*ui).Wire(this, dm_.dsRemarks, {QStringLiteral("REMARK")}, [this]() { openRemark(); });
    // Wrapping and row heights fitted to the contents work together: a long remark breaks into
    // lines and its row grows to show them.
    ui->dbgRemarks->setWordWrap(true);
    ui->dbgRemarks->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

TfmArsonRemarksSearch::~TfmArsonRemarksSearch()
{
    // Detached first, because the data source lives on in the data module after the grid is gone.
    ui->dbgRemarks->setDataSource(nullptr);
}

void TfmArsonRemarksSearch::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    controls(*ui).SetReadOnly(readOnly);
}

void TfmArsonRemarksSearch::openRemark()
{
    TfmArsonRemarks remark(dm_, this);
    remark.SetReadOnly(readOnly_);
    remark.exec();
}

} // namespace fire
