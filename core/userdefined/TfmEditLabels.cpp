/*
 * Runs the label window from loading a type's row to storing it. The boxes are bound to the labels
 * query, and their text, read back through LabelList, decides which fields count as labelled. The
 * type code and database name must be set before the window is shown, since FormShow opens the
 * query with them. OK builds one ReportingView from the boxes and hands it to Store, which uses
 * that same list to empty values and to rebuild the view; Cancel drops whatever the query still
 * holds.
 */
#include "core/userdefined/TfmEditLabels.h"

#include "core/hosts/HelpViewer.h"
#include "core/userdefined/UserFieldColumns.h"
#include "platform/data/Database.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/FailureReason.h"
#include "platform/os/LogCategories.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmEditLabels.h"

#include <algorithm>
#include <QApplication>
#include <QPointer>
#include <QShowEvent>
#include <stdexcept>

namespace fire {

TfmEditLabels::TfmEditLabels(QWidget* parent)
    : QDialog(parent), dsLabels(&tqLabels), ui(std::make_unique<Ui::TfmEditLabels>())
{
    ui->setupUi(this);
    define(tqLabels, QString(), "tqLabels",
           QStringLiteral("SELECT * FROM USER_DEF_LABELS_VIEW WHERE TYPE_CODE = :TYPE_CODE"), true);
    editable(tqLabels, usqlLabels);
    usqlLabels.describe(
        {QStringLiteral("USER_DEF_LABELS"), {QStringLiteral("LABEL_ID")}, labelsRowColumns()});

    // Must keep the order of userFieldColumns, because box and column are paired by index here and
    // in LabelList: index 4 is dbeNumber1 and NUMBER_1. A swapped pair would store a label under
    // another field.
    boxes_ = {ui->dbeChar1,   ui->dbeChar2,   ui->dbeChar3,   ui->dbeChar4,
              ui->dbeNumber1, ui->dbeNumber2, ui->dbeNumber3, ui->dbeNumber4,
              ui->dbeDate1,   ui->dbeDate2,   ui->dbeDate3,   ui->dbeDate4};
    for (size_t i = 0; i < boxes_.size(); ++i) {
        Binder::bind(boxes_[i], &dsLabels, userFieldColumns[i].labelColumn());
        boxes_[i]->setAutoFillBackground(true);
        // textChanged also fires when the text is set by code, so loading a row recolours the
        // boxes just as typing does.
        connect(boxes_[i], &QLineEdit::textChanged, this, [this] { LabelsChanged(); });
    }
    connect(ui->bbOK, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { OkClick(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &TfmEditLabels::reject);
    connect(ui->bbHelp, &QPushButton::clicked, this, [this] { HelpViewer::showTopic(156, this); });
}

TfmEditLabels::~TfmEditLabels() = default;

void TfmEditLabels::EditType(QWidget* parent, const QString& typeCode, const QString& databaseName,
                             const DatabaseLocation& location, const QString& user,
                             const QString& password)
{
    // exec() blocks until the window closes and its result is dropped, so a caller cannot tell OK
    // from Cancel and has to read the labels again.
    TfmEditLabels labels(parent);
    labels.SetTypeCode(typeCode);
    labels.SetDatabaseName(databaseName);
    labels.Location = location;
    labels.User = user;
    labels.Password = password;
    labels.exec();
}

void TfmEditLabels::SetTypeCode(const QString& typeCode)
{
    typeCode_ = typeCode;
}

void TfmEditLabels::SetDatabaseName(const QString& name)
{
    try {
        tqLabels.close();
        tqLabels.setDatabaseName(name);
    } catch (const std::exception&) {
        throw std::runtime_error("Failed to Set the DataBaseName");
    }
}

QString TfmEditLabels::ViewName() const
{
    // Label id 0 and an empty label list will do, as this view is asked for its name and never
    // rebuilt.
    return ReportingView(typeCode_, 0, {}).ViewName();
}

int TfmEditLabels::LabelID() const
{
    return integer(tqLabels, "LABEL_ID");
}

void TfmEditLabels::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] { FormShow(); });
}

void TfmEditLabels::FormShow()
{
    setWindowTitle(QStringLiteral("User Defined Field Labels-") + typeCode_);
    ui->edViewName->setText(ViewName());
    tqLabels.close();
    tqLabels.paramByName(QStringLiteral("TYPE_CODE")).setValue(typeCode_);
    tqLabels.open();
    // Needed although textChanged is connected: a box whose text stays empty through the load
    // sends no signal.
    LabelsChanged();
}

QList<ReportingView::Label> TfmEditLabels::LabelList() const
{
    QList<ReportingView::Label> labels;
    // Empty boxes are skipped but the index still names the column: text in just the first and
    // fifth boxes gives CHAR_1 and NUMBER_1.
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (!boxes_[i]->text().isEmpty())
            labels.append({boxes_[i]->text(), userFieldColumns[i].labelColumn()});
    return labels;
}

void TfmEditLabels::LabelsChanged()
{
    for (QLineEdit* box : boxes_) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, box->text().isEmpty()
                                             ? QApplication::palette().color(QPalette::Base)
                                             : QColor(Qt::yellow));
        box->setPalette(palette);
    }
}

void TfmEditLabels::OkClick()
{
    // A type code without a labels row stops here, before LabelID() reads a key from it.
    if (!onRow(tqLabels))
        throw std::runtime_error("Type code must have a value");
    const ReportingView view(typeCode_, LabelID(), LabelList());
    const QStringList refusals = view.Refusals();
    if (!refusals.isEmpty()) {
        Messages::warning(QStringLiteral("The reporting view cannot take these names:\n") +
                          refusals.join(QLatin1Char('\n')) +
                          QStringLiteral("\n\nChange the labels and press OK again."));
        // Nothing has been posted or applied yet, so the window stays open with the typed labels
        // as they were.
        return;
    }
    Store(view);
    accept();
}

void TfmEditLabels::Store(const ReportingView& view)
{
    tqLabels.updateRecord();
    if (tqLabels.isEditing())
        tqLabels.post();
    Database& db = tqLabels.database();
    // Labels, emptied values and the rebuilt view share this transaction, so none of them is
    // committed without the others.
    Transaction transaction(db);
    if (tqLabels.updatesPending())
        tqLabels.applyUpdates();
    ClearUnlabelledValues(view.Labels());
    try {
        view.Rebuild(db);
        // The cached changes are forgotten only after the commit, so a failed try can be repeated.
        // The callback may run once this window is gone, if an outer transaction commits later,
        // hence the QPointer.
        db.afterCommit([labels = QPointer<Query>(&tqLabels)] {
            if (labels)
                labels->commitUpdates();
        });
        transaction.commit();
    } catch (const DatabaseError& e) {
        // Only database errors from the rebuild and the commit get this message; those from
        // applyUpdates or the clearing above leave as they are.
        qCWarning(lcData) << "reporting view" << view.ViewName() << e.message();
        throw FailureReason::because(QStringLiteral("Failed to Update View"), e);
    }
}

void TfmEditLabels::ClearUnlabelledValues(const QList<ReportingView::Label>& labels)
{
    QStringList cleared;
    for (const UserFieldColumn& column : userFieldColumns) {
        const bool labelled = std::any_of(labels.begin(), labels.end(), [&](const auto& label) {
            return label.column == column.labelColumn();
        });
        // A type with every label but NUMBER_2 adds just "USER_DEF_NUMBER_2 = NULL".
        if (!labelled)
            cleared << column.valueColumn() + QStringLiteral(" = NULL");
    }
    // With all twelve fields labelled the SET list would be empty, which is not valid SQL.
    if (cleared.isEmpty())
        return;
    // The names are the table's own columns, never typed text.
    Query update(tqLabels.databaseName(),
                 QStringLiteral("UPDATE USER_DEF_FIELDS SET %1 WHERE LABEL_ID = :LABEL_ID")
                     .arg(cleared.join(QStringLiteral(", "))));
    update.paramByName(QStringLiteral("LABEL_ID")).setValue(LabelID());
    update.execSql();
}

void TfmEditLabels::reject()
{
    // An open edit is cancelled first, then the changes already posted to the cache, such as those
    // left by an OK that failed in Store. Escape and the window's close button come through here
    // too.
    if (tqLabels.isEditing())
        tqLabels.cancel();
    if (tqLabels.isOpen())
        tqLabels.cancelUpdates();
    QDialog::reject();
}

} // namespace fire
