#pragma once

#include "platform/data/Database.h"
#include "tools/schemawright/SchemaUpdate.h"

#include <functional>
#include <memory>
#include <QDialog>

class QLabel;

namespace fire {
class TfmUpdatingBanner;
}

namespace Ui {
class TfmDBUpdate;
}

namespace fire {

// "2017 Kestrova Upgrade": runs the whole update as soon as it is shown, with its banners
// and status bar, and ends the program afterwards. After a failed script it stays until
// Close, so the message can be read.
class TfmDBUpdate : public QDialog, public UpdateProgress {
    Q_OBJECT

public:
    explicit TfmDBUpdate(QWidget* parent = nullptr);
    ~TfmDBUpdate() override;

    // The tool's own attachment, on which the check and every script run.
    Database Database1{fireDatabase};
    // Where the version list and the scripts lie: the tool's own folder.
    QString ScriptFolder;
    // The program's exit status: 0 after the completion or the up-to-date halt.
    int ExitStatus = 1;
    // When set, each banner is handed here instead of being shown (the banners of the
    // scripts with 0 ms).
    std::function<void(int milliseconds, const QString& text)> BannerSeam;
    // When set, hears of each statement before it runs (the banner shows it either way).
    std::function<void(const QString& script, int number, int total)> StatementSeam;

    // The update; the window calls it once when first shown.
    void Run();
    QString StatusText(int panel) const;

    void ShowMsg(int milliseconds, const QString& text) override;
    void ShowWhile(const QString& text, const std::function<void()>& work) override;
    void SetStatus(int panel, const QString& text) override;
    void ShowStatement(const QString& script, int number, int total) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfmDBUpdate> ui;
    QList<QLabel*> panels_;
    bool started_ = false;
    // The banner ShowWhile holds up, while it does.
    TfmUpdatingBanner* working_ = nullptr;
};

} // namespace fire
