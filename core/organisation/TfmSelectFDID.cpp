#include "core/organisation/TfmSelectFDID.h"
#include "platform/data/Database.h"

#include "platform/ui/Messages.h"
#include "ui_TfmSelectFDID.h"

#include <algorithm>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace fire {

namespace {

bool editsTheText(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return !key.text().isEmpty() && key.text().at(0).isPrint();
    }
}

} // namespace

TfmSelectFDID::TfmSelectFDID(QWidget* parent)
    : TfmDefaultEdit(parent), tqFDID(fireDatabase, QStringLiteral("SELECT * FROM FD")),
      dsFDID(&tqFDID), ui(std::make_unique<Ui::TfmSelectFDID>())
{
    ui->setupUi(clientArea());
    setProperty("helpContext", 204);
    setWindowTitle(QStringLiteral("Select FDID"));
    tqFDID.setObjectName(QStringLiteral("tqFDID"));
    dsFDID.setObjectName(QStringLiteral("dsFDID"));
    helpButton()->hide();
    // A typed name must match a department exactly: no completion, no new list entries.
    ui->cbName->setCompleter(nullptr);
    ui->cbName->installEventFilter(this);
    ui->cbName->view()->installEventFilter(this);
    connect(ui->cbName, &QComboBox::currentTextChanged, this, [this]() { cbNameChange(); });
}

TfmSelectFDID::~TfmSelectFDID()
{
    // The box outlives the query while the window is torn down.
    ui->cbName->disconnect(this);
}

void TfmSelectFDID::done(int result)
{
    tqFDID.close();
    TfmDefaultEdit::done(result);
}

void TfmSelectFDID::showEvent(QShowEvent* event)
{
    TfmDefaultEdit::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    // A modal window becomes active as it is shown, before the user can act; the window
    // system's own activation arrives later and may repeat, so the first one is taken here.
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

bool TfmSelectFDID::eventFilter(QObject* watched, QEvent* event)
{
    // While the list is down, typing still goes into the box; the list keeps its own keys.
    if (watched == ui->cbName->view() && event->type() == QEvent::KeyPress &&
        editsTheText(*static_cast<QKeyEvent*>(event))) {
        QCoreApplication::sendEvent(ui->cbName->lineEdit(), event);
        return true;
    }
    if (watched == ui->cbName && event->type() == QEvent::FocusIn) {
        // Entering the box, not getting focus back from its own list or another window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (!settingOK_ && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            cbNameEnter();
    }
    return TfmDefaultEdit::eventFilter(watched, event);
}

void TfmSelectFDID::bbOKClick()
{
    if (ui->cbName->currentText().isEmpty()) {
        Messages::information(QStringLiteral("Please Choose an FDID to Continue."));
        return;
    }
    accept();
}

void TfmSelectFDID::FormShow()
{
    if (!tqFDID.isOpen())
        tqFDID.open();
    QStringList names;
    for (tqFDID.first(); !tqFDID.eof(); tqFDID.next())
        names << tqFDID.fieldByName(QStringLiteral("NAME")).asString();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    {
        const QSignalBlocker quiet(ui->cbName);
        ui->cbName->clear();
        ui->cbName->addItems(names);
        ui->cbName->setCurrentIndex(-1);
        ui->cbName->clearEditText();
    }
    okButton()->setFocus();
}

void TfmSelectFDID::FormActivate()
{
    const QString defaultFDID = UserPref.DefaultFDID();
    if (tqFDID.isOpen() && tqFDID.locate(QStringLiteral("FDID"), defaultFDID)) {
        const QSignalBlocker quiet(ui->cbName);
        ui->cbName->setEditText(tqFDID.fieldByName(QStringLiteral("NAME")).asString());
    }
    cbNameChange();
}

void TfmSelectFDID::cbNameChange()
{
    const bool found =
        tqFDID.isOpen() && tqFDID.locate(QStringLiteral("NAME"), ui->cbName->currentText());
    fdid_ = found ? tqFDID.fieldByName(QStringLiteral("FDID")).asString() : QString();
    {
        // Disabling a focused OK moves the focus on, which is not the user entering the box.
        const QScopedValueRollback quiet(settingOK_, true);
        okButton()->setEnabled(found);
    }
    QPalette palette;
    if (!found)
        palette.setColor(QPalette::WindowText, Qt::red);
    ui->laSelectFDID->setPalette(palette);
}

void TfmSelectFDID::cbNameEnter()
{
    if (ui->cbName->isVisible())
        ui->cbName->showPopup();
}

} // namespace fire
