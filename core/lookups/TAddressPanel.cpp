/*
 * Keeps a read-only memo in step with the NAME_ID of a dataset's current row and opens the address
 * dialog on a double click. SetDataSource connects the dataset's signals to DataChange, which
 * reads the key into nameId_ and lets the address module build the lines. When the dialog's save
 * yields another name, Relink writes the new key or passes it to the installed callback, with
 * DataChange muted meanwhile. The lines are shown again once the dialog has closed.
 */
#include "core/lookups/TAddressPanel.h"
#include "platform/data/Database.h"
#include "platform/ui/UserAction.h"

#include "core/lookups/TdmAddressPhone.h"
#include "core/lookups/TfmAddressPhone.h"
#include "platform/data/Query.h"
#include "platform/ui/Messages.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace fire {

namespace {

const QString nameIdField = QStringLiteral("NAME_ID");

} // namespace

TAddressPanel::TAddressPanel(QWidget* parent)
    : QFrame(parent), memo_(new QPlainTextEdit(this)), dm_(std::make_unique<TdmAddressPhone>())
{
    setObjectName(QStringLiteral("AddressPanel"));
    move(0, 0);
    setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo_);
    memo_->setObjectName(QStringLiteral("Memo"));
    memo_->setReadOnly(true);
    memo_->setFrameShape(QFrame::NoFrame);
    memo_->setBackgroundVisible(false);
    memo_->setPalette(palette());
    memo_->setFont(font());
    // Mouse events over the text go to the memo's viewport, not to this panel, so they are caught
    // there.
    memo_->viewport()->installEventFilter(this);
    SetScrollBarKind(ScrollBars::None);
}

TAddressPanel::~TAddressPanel()
{
    // Qt would drop these connections only in the QObject destructor, after dm_ and the other
    // members are gone; a signal in between would run DataChange on them.
    Unbind();
}

void TAddressPanel::SetScrollBarKind(ScrollBars kind)
{
    const bool horizontal = kind == ScrollBars::Horizontal || kind == ScrollBars::Both;
    const bool vertical = kind == ScrollBars::Vertical || kind == ScrollBars::Both;
    memo_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
    memo_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TAddressPanel::Unbind()
{
    for (const QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    connections_.clear();
    source_ = nullptr;
}

void TAddressPanel::SetDataSource(DataSource* source)
{
    // Dropping the old connections first keeps a second binding from handling each signal twice.
    // With no new source the memo keeps its last text.
    Unbind();
    source_ = source;
    if (!source)
        return;
    try {
        DataSet* rows = source->dataSet();
        if (!rows || !rows->findField(nameIdField))
            throw std::runtime_error("no NAME_ID");
        // Detach frees the module, so binding again needs a new one.
        if (!dm_)
            dm_ = std::make_unique<TdmAddressPhone>();
        const auto* query = qobject_cast<const Query*>(rows);
        // Other kinds of dataset, and a query without a database name, use fireDatabase.
        databaseName_ =
            query && !query->databaseName().isEmpty() ? query->databaseName() : fireDatabase;
        dm_->SetDatabaseName(databaseName_);
        for (auto signal : {&DataSet::scrolled, &DataSet::layoutChanged})
            connections_ << connect(rows, signal, this, [this] { DataChange(); });
        connections_ << connect(rows, &DataSet::fieldChanged, this, [this](Field* field) {
            // Edits of other columns cannot change the name shown, so they do not rebuild the
            // lines.
            if (field && field->fieldName().compare(nameIdField, Qt::CaseInsensitive) == 0)
                DataChange();
        });
        ReadNameId();
        ShowLines();
    } catch (const std::exception&) {
        Unbind();
        Messages::warning(QStringLiteral("The DataSource is not a valid source for NAME table."));
    }
}

void TAddressPanel::ReadNameId()
{
    DataSet* rows = DataSource::dataSetOf(source_);
    if (!rows)
        throw std::runtime_error("no data set");
    const Field& field = rows->fieldByName(nameIdField);
    // An empty dataset in edit is inserting its first row, whose NAME_ID can already be read.
    // Closed, or empty and not in edit, gives 0.
    nameId_ = rows->isOpen() && (!rows->isEmpty() || rows->isEditing()) ? field.asInteger() : 0;
}

void TAddressPanel::DataChange()
{
    // Relink's own write of NAME_ID would otherwise lead back here in the middle of the dialog's
    // save.
    if (relinking_ || !dm_)
        return;
    try {
        ReadNameId();
        ShowLines();
    } catch (const std::exception&) {
        Messages::warning(QStringLiteral("The DataSource can Not Find NAME_ID field value."));
    }
}

void TAddressPanel::ShowLines()
{
    // A name that does not exist keeps the lines shown before.
    if (dm_ && dm_->BuildLines(nameId_))
        memo_->setPlainText(dm_->Lines.join(QLatin1Char('\n')));
}

void TAddressPanel::Relink(int nameId)
{
    DataSet* rows = DataSource::dataSetOf(source_);
    if (!rows)
        return;
    // The rollback clears the flag on an exception too; left set, it would stop the panel from
    // following its rows.
    const QScopedValueRollback quiet(relinking_, true);
    if (relink_) {
        relink_(nameId);
        nameId_ = nameId;
        return;
    }
    const bool wasEditing = rows->isEditing();
    if (!wasEditing)
        rows->edit();
    rows->fieldByName(nameIdField).setValue(nameId);
    // A record the user is editing keeps its edit; otherwise the relink is posted with
    // the save it belongs to.
    if (!wasEditing)
        rows->post();
    // DataChange is muted, so the new key is recorded here for the ShowLines that follows the
    // dialog. An exception above leaves the old key.
    nameId_ = nameId;
}

void TAddressPanel::EditAddressPhone()
{
    if (!dm_)
        return;
    try {
        if (!dm_->LoadName(nameId_))
            return;
        TfmAddressPhone dialog(
            *dm_, [this](int nameId) { Relink(nameId); }, this);
        dialog.DataBaseName = databaseName_;
        dialog.exec();
    } catch (const std::exception&) {
        Messages::warning(QStringLiteral("Error creating Address Form."));
    }
    // Runs however the dialog ended, after a caught exception as well.
    RunUserAction([this] { ShowLines(); });
}

void TAddressPanel::Detach()
{
    Unbind();
    // Without the module, signals and double clicks do nothing until SetDataSource binds a source
    // again.
    dm_.reset();
}

bool TAddressPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == memo_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        EditAddressPhone();
        // Ends the event here, so the memo does not also select the word under the mouse.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void TAddressPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    EditAddressPhone();
    QFrame::mouseDoubleClickEvent(event);
}

} // namespace fire
