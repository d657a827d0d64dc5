#include "prevention/permitcodes/TfmEditPermitCodes.h"

#include "core/hosts/HelpViewer.h"
#include "core/util/MoneyColumns.h"
#include "incidents/data/IncidentSave.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/data/RecordKind.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/codebook/InspectionCodeTable.h"
#include "prevention/permitcodes/PermitTypeRows.h"
#include "prevention/permitcodes/TfmSelectPermitCodes.h"
#include "ui_TfmEditPermitCodes.h"

#include <QShowEvent>

namespace fire {

namespace {

constexpr int editPermitCodesHelp = 123;
// Fees above this are a typing slip.
constexpr double largestPermitFee = 99999999.99;

void definePermitCodeRows(Query& query, UpdateSql& updates, const QString& database,
                          const char* name, const QString& sql)
{
    define(query, database, name, sql, true);
    editable(query, updates);
    updates.describe(InspectionCodeTable::Edited());
}

// A permit type with its items, read with its CODE. Permit rows belong to no code set: the
// items are found over the code set's index.
const RecordKind
    permitType("permit type with its items", {QStringLiteral("CODE")}, [](RecordAsRead& type) {
        type.rows(QStringLiteral("INSPECTIONCODES"), InspectionCodeTable::Edited().keys,
                  QStringLiteral("(CATEGORY = 'PERMIT' AND CLASS = '0' AND "
                                 "CODE = :CODE) OR (CODESOURCEID = '' AND "
                                 "CATEGORY = 'PERMIT' AND CLASS = :CODE)"))
            .withCascades();
    });

// The current row was read from the database (not started here and not yet written).
bool isStoredPermitType(const DataSet& rows)
{
    return onRow(rows) && rows.state() != DataSetState::Insert &&
           rows.updateStatus() != UpdateStatus::Inserted;
}

} // namespace

TfmEditPermitCodes::TfmEditPermitCodes(const QString& databaseName, QWidget* parent)
    : QDialog(parent), dsCodeHdg(&tqCodeHdg), ui(std::make_unique<Ui::TfmEditPermitCodes>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    definePermitCodeRows(tqCodeHdg, uCodeHdg, databaseName, "tqCodeHdg", PermitTypesSql());
    definePermitCodeRows(tqViolationCodes, uViolationCodes, databaseName, "tqViolationCodes",
                         PermitItemsSql());
    tqCodeHdg.setDisplayLabels({{"CODE", "Code"}, {"DESCRIPT", "Description"}});
    tqCodeHdg.afterOpen = [](DataSet& rows) {
        Field& fee = field(rows, "FEE");
        fee.displayLabel = QStringLiteral("Fee");
        MoneyColumns::mark(rows);
        refuseOutside(fee, 0, largestPermitFee);
    };
    tqCodeHdg.onNewRecord = [this](DataSet&) { tqCodeHdgNewRecord(); };
    tqCodeHdg.beforePost = [this](DataSet&) { tqCodeHdgBeforePost(); };
    connect(&tqCodeHdg, &DataSet::scrolled, this, [this] {
        followCurrentType();
        lockStoredCode();
    });
    connect(&tqCodeHdg, &DataSet::stateChanged, this, [this] { lockStoredCode(); });

    codeLink_ = Binder::bind(ui->dbeCode, &dsCodeHdg, QStringLiteral("CODE"));
    Binder::bind(ui->dbmDescript, &dsCodeHdg, QStringLiteral("DESCRIPT"), Qt::PlainText);
    Binder::bind(ui->dbeFee, &dsCodeHdg, QStringLiteral("FEE"));

    const auto button = [this](QAbstractButton* control, void (TfmEditPermitCodes::*action)()) {
        connect(control, &QAbstractButton::clicked, this,
                [this, action] { RunUserAction([this, action] { (this->*action)(); }); });
    };
    button(ui->sbInsertHeading, &TfmEditPermitCodes::InsertHeading);
    button(ui->sbDeleteHeading, &TfmEditPermitCodes::DeleteHeading);
    button(ui->sbSelectCodes, &TfmEditPermitCodes::sbSelectCodesClick);
    button(ui->bbOK, &TfmEditPermitCodes::bbOKClick);
    button(ui->bbApply, &TfmEditPermitCodes::bbApplyClick);
    connect(ui->bbCancel, &QPushButton::clicked, this, &TfmEditPermitCodes::reject);
    connect(ui->bbHelp, &QPushButton::clicked, this,
            [this] { HelpViewer::showTopic(editPermitCodesHelp, this); });
}

TfmEditPermitCodes::~TfmEditPermitCodes()
{
    QuietChildren(this);
}

void TfmEditPermitCodes::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        RunUserAction([this] { FormShow(); });
}

void TfmEditPermitCodes::FormShow()
{
    openIfClosed(tqCodeHdg);
    followCurrentType();
    lockStoredCode();
}

void TfmEditPermitCodes::followCurrentType()
{
    if (!tqCodeHdg.isOpen() || (tqViolationCodes.isOpen() && tqViolationCodes.updatesPending()))
        return;
    // A new type has no items yet.
    const QString code = isStoredPermitType(tqCodeHdg) ? text(tqCodeHdg, "CODE") : QString();
    Param& type = tqViolationCodes.paramByName(QStringLiteral("CODE"));
    if (tqViolationCodes.isOpen() && type.value().toString() == code)
        return;
    tqViolationCodes.close();
    type.setAsString(code);
    tqViolationCodes.open();
}

void TfmEditPermitCodes::lockStoredCode()
{
    codeLink_->setReadOnly(isStoredPermitType(tqCodeHdg));
}

void TfmEditPermitCodes::tqCodeHdgNewRecord()
{
    field(tqCodeHdg, "CATEGORY").setValue(QStringLiteral("PERMIT"));
    field(tqCodeHdg, "CLASS").setValue(QStringLiteral("0"));
    // Permit rows belong to no code set.
    field(tqCodeHdg, "CODESOURCEID").setValue(QString());
}

void TfmEditPermitCodes::tqCodeHdgBeforePost()
{
    Field& code = field(tqCodeHdg, "CODE");
    const QString typed = code.asString().trimmed();
    // "0" marks the headings themselves: a type of that code would hold every other type as
    // its items, and deleting it would delete them all.
    if (typed.isEmpty() || typed == QLatin1String("0"))
        throw DatabaseError(
            QStringLiteral("Please enter a Code for the Permit Type (\"0\" cannot be used)."));
    if (typed != code.asString())
        code.setValue(typed);
}

void TfmEditPermitCodes::InsertHeading()
{
    if (tqCodeHdg.isEditing())
        tqCodeHdg.post();
    tqCodeHdg.append();
    ui->dbeCode->setFocus();
}

void TfmEditPermitCodes::DeleteHeading()
{
    if (!onRow(tqCodeHdg))
        return;
    if (tqCodeHdg.state() == DataSetState::Insert) {
        // Nothing of it was stored.
        tqCodeHdg.cancel();
        return;
    }
    // Read before the question: the type goes only as it stood when asked about.
    RecordAsRead type(tqCodeHdg.databaseName());
    permitType.describe(type);
    type.read({{QStringLiteral("CODE"), text(tqCodeHdg, "CODE")}});
    if (Messages::confirm(QStringLiteral("Delete selected permit type?")) != QMessageBox::Yes)
        return;
    if (tqCodeHdg.isEditing())
        tqCodeHdg.cancel();
    // Deletions of another type still pending are written first, so that this type's items
    // can be read.
    if (tqViolationCodes.isOpen() && tqViolationCodes.updatesPending() && !Save())
        return;
    followCurrentType();
    while (!tqViolationCodes.isEmpty()) {
        tqViolationCodes.first();
        tqViolationCodes.remove();
    }
    tqCodeHdg.remove();
    typesDeleted_.push_back(std::move(type));
    if (Save())
        reopenTypes();
}

bool TfmEditPermitCodes::Save()
{
    if (tqCodeHdg.isEditing())
        tqCodeHdg.post();
    Transaction transaction(tqCodeHdg.database());
    // Types deleted go only as they were asked about: one another workstation changed,
    // deleted or added an item to since refuses the save, and nothing is written.
    for (RecordAsRead& type : typesDeleted_)
        type.lockAsRead();
    if (!IncidentSave::WriteGroups(
            {{{&tqViolationCodes}, QStringLiteral("Cannot commit detail updates.")},
             {{&tqCodeHdg}, QStringLiteral("Cannot commit master update.")}}))
        return false;
    transaction.commit();
    typesDeleted_.clear();
    return true;
}

void TfmEditPermitCodes::reopenTypes()
{
    const QString code = onRow(tqCodeHdg) ? text(tqCodeHdg, "CODE") : QString();
    tqViolationCodes.close();
    tqCodeHdg.close();
    tqCodeHdg.open();
    if (!code.isEmpty())
        tqCodeHdg.locate(QStringLiteral("CODE"), code);
    followCurrentType();
    lockStoredCode();
}

void TfmEditPermitCodes::bbApplyClick()
{
    if (Save())
        reopenTypes();
}

void TfmEditPermitCodes::bbOKClick()
{
    if (!Save())
        return;
    closeData();
    accept();
}

void TfmEditPermitCodes::sbSelectCodesClick()
{
    // A new type left untouched is dropped; a changed one is kept, as posted.
    if (tqCodeHdg.state() == DataSetState::Insert && !tqCodeHdg.modified())
        tqCodeHdg.cancel();
    else if (tqCodeHdg.isEditing())
        tqCodeHdg.post();
    TfmSelectPermitCodes chooser(tqCodeHdg.databaseName(), this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    const QString code = chooser.SelectedCode();
    if (!code.isEmpty())
        tqCodeHdg.locate(QStringLiteral("CODE"), code);
}

void TfmEditPermitCodes::reject()
{
    RunUserAction([this] {
        dropPendingChanges(tqViolationCodes);
        dropPendingChanges(tqCodeHdg);
        typesDeleted_.clear();
        closeData();
    });
    QDialog::reject();
}

void TfmEditPermitCodes::closeData()
{
    tqViolationCodes.close();
    tqCodeHdg.close();
}

} // namespace fire
