/*
 * Runs the part of a file transfer that both directions share, while a derived class supplies the
 * file dialog and the transfer. The file button puts the result of ChooseFile into the edit box,
 * and Create passes the trimmed text of that box to Transfer. The dialog closes when Transfer
 * returns true; progress comes back through SetProgress.
 */
#include "core/codes/TfmFireCodeTransfer.h"
#include "platform/ui/UserAction.h"

#include "core/hosts/HelpViewer.h"
#include "platform/ui/Messages.h"
#include "ui_TfmFireCodeTransfer.h"

#include <QCoreApplication>
#include <QDir>

namespace fire {

namespace {

constexpr int fireCodeTransferHelp = 55;

} // namespace

TfmFireCodeTransfer::TfmFireCodeTransfer(const QString& caption, const QString& explanation,
                                         QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmFireCodeTransfer>())
{
    ui->setupUi(this);
    setWindowTitle(caption);
    ui->laExplain->setText(explanation);
    connect(ui->bbCreate, &QPushButton::clicked, this, [this] { bbCreateClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->bbHelp, &QPushButton::clicked, this,
            [this] { HelpViewer::showTopic(fireCodeTransferHelp, this); });
    connect(ui->sbtFileName, &QToolButton::clicked, this, [this] { sbtFileNameClick(); });
}

TfmFireCodeTransfer::~TfmFireCodeTransfer() = default;

QLineEdit* TfmFireCodeTransfer::ebFileName() const
{
    return ui->ebFileName;
}

QString TfmFireCodeTransfer::ProposedFile()
{
    return QDir::home().filePath(QStringLiteral("FireCodes.Txt"));
}

const QString& TfmFireCodeTransfer::Filter()
{
    static const QString filter = QStringLiteral("Text Files|*.TXT");
    return filter;
}

void TfmFireCodeTransfer::SetProgress(int percent)
{
    // User input stays queued while the bar is repainted, so Cancel or the close box cannot act in
    // the middle of a transfer.
    ui->pbProgress->setValue(percent);
    // The bar moves while the file goes through; nothing else is waiting to run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfmFireCodeTransfer::sbtFileNameClick()
{
    const QString chosen = ChooseFile();
    if (!chosen.isEmpty())
        ui->ebFileName->setText(QDir::toNativeSeparators(chosen));
}

void TfmFireCodeTransfer::bbCreateClick()
{
    const QString fileName = ui->ebFileName->text().trimmed();
    if (fileName.isEmpty())
        return;
    ui->bbCreate->setEnabled(false);
    // Becomes true only when Transfer returns true; a transfer that ends early leaves it false,
    // and the dialog stays open with Create enabled again.
    bool done = false;
    RunUserAction([&] { done = Transfer(fileName); });
    ui->bbCreate->setEnabled(true);
    if (done)
        accept();
}

} // namespace fire
