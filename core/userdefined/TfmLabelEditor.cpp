#include "core/userdefined/TfmLabelEditor.h"

#include "core/hosts/HelpViewer.h"
#include "core/userdefined/ReportingView.h"
#include "core/userdefined/TfmEditLabels.h"
#include "core/util/DataHelpers.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/ControlCaption.h"
#include "platform/ui/LeaveRefusal.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmLabelEditor.h"

#include <QKeyEvent>
#include <stdexcept>

namespace fire {

TfmLabelEditor::TfmLabelEditor(QWidget* parent)
    : QDialog(parent), dsTypes(&tqTypes), ui(std::make_unique<Ui::TfmLabelEditor>())
{
    ui->setupUi(this);
    // The labels are read too: a type is rewritten or deleted only as read in every column.
    define(tqTypes, QString(), "tqTypes",
           QStringLiteral("SELECT LABEL_ID, TYPE_CODE, CHAR_1, CHAR_2, CHAR_3, CHAR_4, DATE_1, "
                          "DATE_2, DATE_3, DATE_4, NUMBER_1, NUMBER_2, NUMBER_3, NUMBER_4 FROM "
                          "USER_DEF_LABELS ORDER BY TYPE_CODE"),
           true);
    editable(tqTypes, usqlTypes);
    // The field labels of a type are kept by the label window.
    usqlTypes.describe({QStringLiteral("USER_DEF_LABELS"),
                        {QStringLiteral("LABEL_ID")},
                        {QStringLiteral("TYPE_CODE")},
                        QStringLiteral("GET_USER_DEF_ID"),
                        EditedTable::Names("CHAR_1 CHAR_2 CHAR_3 CHAR_4 DATE_1 DATE_2 DATE_3 "
                                           "DATE_4 NUMBER_1 NUMBER_2 NUMBER_3 NUMBER_4")});
    tqTypes.onNewRecord = [this](DataSet& row) {
        field(row, "LABEL_ID").setValue(nextKey(tqTypes.databaseName(), "GET_USER_DEF_ID"));
    };

    connect(ui->btAddType, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { AddTypeClick(); }); });
    connect(ui->btEditFields, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { EditFieldsClick(); }); });
    connect(ui->dblcTypeCode, &QComboBox::activated, this,
            [this] { RunUserAction([this] { TypeChosen(); }); });
    connect(ui->edNewType, &QLineEdit::editingFinished, this, [this] {
        // Left for another control; a refused type is told of by its leaving rule.
        if (!ui->edNewType->text().isEmpty() && NewTypeRefusal().isEmpty())
            RunUserAction([this] { CommitNewType(); });
    });
    // Return in the box commits the type there and goes no further: passed on, it would
    // also press the window's default button, which commits (or refuses) it once more.
    ui->edNewType->installEventFilter(this);
    // A type whose reporting view the database cannot name could never have its labels
    // saved: refused as soon as it is typed, by its box's name.
    LeaveRefusal::watch(ui->edNewType, [this] { return NewTypeRefusal(); });
    connect(ui->btHelp, &QPushButton::clicked, this, [this] { HelpViewer::showTopic(0, this); });
    connect(ui->btClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfmLabelEditor::~TfmLabelEditor()
{
    QuietChildren(this);
}

void TfmLabelEditor::SetDatabaseName(const QString& name)
{
    databaseName_ = name;
    tqTypes.close();
    tqTypes.setDatabaseName(name);
    tqTypes.open();
    FillTypes(QString());
}

QString TfmLabelEditor::ShownType() const
{
    return ui->dblcTypeCode->currentIndex() >= 0 ? ui->dblcTypeCode->currentText() : QString();
}

void TfmLabelEditor::FillTypes(const QString& shown)
{
    const QSignalBlocker quiet(ui->dblcTypeCode);
    ui->dblcTypeCode->clear();
    if (tqTypes.isOpen())
        for (int row = 0; row < tqTypes.recordCount(); ++row) {
            tqTypes.setRecNo(row);
            ui->dblcTypeCode->addItem(text(tqTypes, "TYPE_CODE"));
        }
    ui->dblcTypeCode->setCurrentIndex(ui->dblcTypeCode->findText(shown, Qt::MatchExactly));
    ui->btEditFields->setEnabled(!ShownType().isEmpty());
}

bool TfmLabelEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ui->edNewType || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    if (!ui->edNewType->text().isEmpty())
        RunUserAction([this] { CommitNewType(); });
    return true;
}

QString TfmLabelEditor::NewTypeRefusal() const
{
    const QString typed = ui->edNewType->text();
    if (typed.isEmpty() || !ui->edNewType->isVisible())
        return {};
    const QString fault = ReportingView::TypeCodeFault(typed);
    if (fault.isEmpty())
        return {};
    return QStringLiteral("'%1' is not a valid value for field '%2': %3 for its reporting view.")
        .arg(typed, ControlCaption::of(ui->edNewType), fault);
}

bool TfmLabelEditor::CommitNewType()
{
    // The typed type stays in its box for correcting.
    if (!LeaveRefusal::takes(ui->edNewType))
        return false;
    const QString typed = ui->edNewType->text();
    if (!typed.isEmpty()) {
        if (!tqTypes.locate(QStringLiteral("TYPE_CODE"), typed)) {
            tqTypes.append();
            field(tqTypes, "TYPE_CODE").setValue(typed);
            PostAndApply(&dsTypes);
            tqTypes.close();
            tqTypes.open();
        }
        FillTypes(typed);
    }
    // Emptied first, so leaving the box on the way does not commit again.
    ui->edNewType->clear();
    ui->edNewType->hide();
    ui->lbNewType->hide();
    return true;
}

void TfmLabelEditor::AddTypeClick()
{
    if (!CommitNewType())
        return;
    ui->edNewType->clear();
    ui->lbNewType->show();
    ui->edNewType->show();
    ui->edNewType->setFocus();
}

void TfmLabelEditor::TypeChosen()
{
    if (!CommitNewType())
        return;
    ui->btEditFields->setEnabled(!ShownType().isEmpty());
}

void TfmLabelEditor::EditFieldsClick()
{
    if (!CommitNewType())
        return;
    const QString type = ShownType();
    if (type.isEmpty())
        throw std::runtime_error("Type code must have a value");
    TfmEditLabels::EditType(this, type, databaseName_, Location, User, Password);
}

} // namespace fire
