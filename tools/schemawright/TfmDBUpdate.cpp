/*
 * Runs the schema update from a dialog and serves as the update's own progress display. The first
 * show queues Run, which hands SchemaUpdate the database, the script folder and this window, and
 * turns the outcome into the exit status. Everything happens on the GUI thread, so the banners and
 * panels repaint themselves or pump events while the work goes on.
 */
#include "tools/schemawright/TfmDBUpdate.h"

#include "tools/schemawright/TfmUpdatingBanner.h"
#include "ui_TfmDBUpdate.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace fire {

TfmDBUpdate::TfmDBUpdate(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ScriptFolder(QCoreApplication::applicationDirPath()), ui(std::make_unique<Ui::TfmDBUpdate>())
{
    ui->setupUi(this);
    for (const int width : {130, 130, 50}) {
        auto* panel = new QLabel(ui->StatusBar1);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(panels_.size()));
        panel->setMinimumWidth(width);
        // The first two panels keep their width; the third, added when two exist, stretches over
        // the rest.
        ui->StatusBar1->addWidget(panel, panels_.size() == 2 ? 1 : 0);
        panels_ << panel;
    }
    connect(ui->bbClose, &QPushButton::clicked, this, &QDialog::reject);
}

TfmDBUpdate::~TfmDBUpdate() = default;

void TfmDBUpdate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (started_)
        return;
    started_ = true;
    // The zero timer lets the show finish and the event loop take over before the long work
    // begins.
    QTimer::singleShot(0, this, &TfmDBUpdate::Run);
}

void TfmDBUpdate::Run()
{
    // Set here as well, so that a direct call before the first show is not followed by a second
    // update.
    started_ = true;
    const SchemaUpdate::Outcome outcome = SchemaUpdate(Database1, ScriptFolder, *this).run();
    ExitStatus = SchemaUpdate::exitStatus(outcome);
    Database1.close();
    if (outcome != SchemaUpdate::Failed)
        done(ExitStatus);
}

QString TfmDBUpdate::StatusText(int panel) const
{
    // An index outside the panels gives a null pointer, and so an empty text.
    return panels_.value(panel) ? panels_[panel]->text() : QString();
}

void TfmDBUpdate::SetStatus(int panel, const QString& text)
{
    if (QLabel* label = panels_.value(panel)) {
        label->setText(text);
        label->repaint();
    }
}

void TfmDBUpdate::ShowMsg(int milliseconds, const QString& text)
{
    if (BannerSeam) {
        BannerSeam(milliseconds, text);
        return;
    }
    TfmUpdatingBanner banner(this);
    banner.Timer1.setInterval(milliseconds);
    banner.SetText(text);
    banner.Timer1.start();
    banner.exec();
}

void TfmDBUpdate::ShowWhile(const QString& text, const std::function<void()>& work)
{
    if (BannerSeam)
        BannerSeam(0, text);
    TfmUpdatingBanner banner(this);
    banner.SetText(text);
    banner.show();
    QCoreApplication::processEvents();
    working_ = &banner;
    // The banner lives on this stack frame, so working_ must be cleared on a throw too; otherwise
    // ShowStatement would write to a destroyed dialog.
    try {
        work();
    } catch (...) {
        working_ = nullptr;
        throw;
    }
    working_ = nullptr;
}

void TfmDBUpdate::ShowStatement(const QString& script, int number, int total)
{
    if (working_)
        working_->SetText(SchemaUpdate::statementText(script, number, total));
    if (StatementSeam)
        StatementSeam(script, number, total);
    // The work runs on this thread: the windows are painted, and answer, between statements.
    QCoreApplication::processEvents();
}

} // namespace fire
