/*
 * Collects a department, a login name and a password and leaves checking them to the caller, since
 * the Login button only accepts the dialog. On show, the departments are read through tqFD into
 * the drop-down list; done() closes the query again. SetDatabaseName() therefore has to run before
 * the window is shown.
 */
#include "core/app/TfmLoginDialog.h"

#include "core/app/ProgramInfo.h"
#include "ui_TfmLoginDialog.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

namespace fire {

TfmLoginDialog::TfmLoginDialog(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmLoginDialog>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    tqFD.setObjectName(QStringLiteral("tqFD"));
    tqFD.setSql(QStringLiteral("SELECT FDID, NAME FROM FD ORDER BY FDID"));
    ui->bbCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(ui->btnLogin, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Login names are kept in upper case.
    connect(ui->edLoginName, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText() moves the cursor to the end, so its place is kept for someone correcting the
        // middle of a name. It does not emit textEdited, so this handler does not call itself.
        const int cursor = ui->edLoginName->cursorPosition();
        ui->edLoginName->setText(text.toUpper());
        ui->edLoginName->setCursorPosition(cursor);
    });
    auto* view = new QTableView(ui->wwdblcbFDID);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->wwdblcbFDID->setModel(new QStandardItemModel(0, 2, ui->wwdblcbFDID));
    ui->wwdblcbFDID->setView(view);
    // lineEdit() is null unless the combo box is editable, so the form has to keep it that way.
    ui->wwdblcbFDID->lineEdit()->setMaxLength(fdidLength);
    ui->edLoginName->setMaxLength(loginNameLength);
    ui->wwdblcbFDID->setFocus();
}

TfmLoginDialog::~TfmLoginDialog() = default;

void TfmLoginDialog::SetDatabaseName(const QString& name)
{
    tqFD.setDatabaseName(name);
}

QString TfmLoginDialog::fdid() const
{
    return ui->wwdblcbFDID->currentText();
}

void TfmLoginDialog::setFdid(const QString& fdid)
{
    ui->wwdblcbFDID->setEditText(fdid);
}

QString TfmLoginDialog::loginName() const
{
    return ui->edLoginName->text();
}

void TfmLoginDialog::setLoginName(const QString& name)
{
    // Text set by code does not emit textEdited, so the upper-casing has to be repeated here.
    ui->edLoginName->setText(name.toUpper());
}

QString TfmLoginDialog::password() const
{
    return ui->edPassword->text();
}

void TfmLoginDialog::clearPassword()
{
    ui->edPassword->clear();
}

void TfmLoginDialog::fillDepartments()
{
    auto* model = static_cast<QStandardItemModel*>(ui->wwdblcbFDID->model());
    // Removing and adding rows can change the text of an editable combo box, so it is saved here
    // and put back after the fill.
    const QString typed = ui->wwdblcbFDID->currentText();
    model->removeRows(0, model->rowCount());
    tqFD.close();
    tqFD.open();
    for (tqFD.first(); !tqFD.eof(); tqFD.next())
        model->appendRow({new QStandardItem(tqFD.fieldByName(QStringLiteral("FDID")).asString()),
                          new QStandardItem(tqFD.fieldByName(QStringLiteral("NAME")).asString())});
    ui->wwdblcbFDID->setEditText(typed);
    auto* view = static_cast<QTableView*>(ui->wwdblcbFDID->view());
    view->setColumnWidth(0, 60);
    view->setColumnWidth(1, 240);
    view->setMinimumWidth(320);
}

void TfmLoginDialog::showEvent(QShowEvent* event)
{
    fillDepartments();
    ui->bbCancel->setText(QString()); // glyph only
    ui->laApplicationRevision->setText(GetFileVersionText());
    // The default department on the first show; a retry keeps what was typed.
    if (!shownBefore_)
        ui->wwdblcbFDID->setEditText(UserPref.DefaultFDID());
    shownBefore_ = true;
    QDialog::showEvent(event);
}

// Login, Cancel and closing the window all end here, so the query is closed whichever way the
// dialog is left.
void TfmLoginDialog::done(int result)
{
    tqFD.close();
    QDialog::done(result);
}

} // namespace fire
