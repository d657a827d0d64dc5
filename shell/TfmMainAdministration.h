#pragma once

#include "core/app/CommandTable.h"
#include "core/app/TUserPref.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

#include <memory>
#include <QDialog>

class QAction;

namespace Ui {
class TfmMainAdministration;
}

namespace fire {

class HoverCaption;

// The control centre of the program: eight pages of buttons and a menu, bound to actions.
// What each action does, which pairs it asks and where it comes alive is its record in the
// command table (MainCommands); the window only lays the commands out. The actions of a
// page come alive the first time the page is shown to a user who holds its module, and
// stay so for the run.
class TfmMainAdministration : public QDialog {
    Q_OBJECT

public:
    explicit TfmMainAdministration(QWidget* parent = nullptr);
    // With a table of the caller's own: tests stand in for the features' windows.
    explicit TfmMainAdministration(CommandTable commands, QWidget* parent = nullptr);
    ~TfmMainAdministration() override;

    static const QString BaseCaption;
    static const QString HoverPrefix;

    // The folder the companion programs are found under; set on show.
    QString ProgramFolder;

    // Shows the base caption again and enables the current page's actions when the user
    // holds its module.
    void PCChange();
    // At start: only the first module the user holds, in the order E911, Operations,
    // Prevention, Administration, Equipment, Training, has its page's actions enabled.
    void EnableFirstModuleActions();

    // The training browser's form type: "1" company based, "2" center based when the
    // preferences keep the two apart, "3" (all records) otherwise.
    QString TrainingFormType(bool companyBased);

    // Starts Erase.bat from the given folder, hidden, when it is there; answers whether it
    // was started.
    static bool StartEraseBatch(const QString& folder);

    // The window's commands with their launchers.
    const CommandTable& Commands() const { return commands_; }

    TUserPref UserPref;
    Query tqCurrentUser;
    DataSource dsCurrentUser;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void wireButtons();
    void wireCommands();
    void wireMenu();
    void enable(const QString& name);
    void enableModulePage(int moduleId, const QString& page, bool atStart);
    // F1 anywhere outside a page (the tabs, the menu) opens the current page's topic.
    void followPageHelp();

    void FormShow();
    void FormActivate();
    void FormClose();

    // The effects this window carries itself.
    void aiFireIncidentExecute();
    void About1Click();
    void Contents1Click();
    void TheStory1Click();

    std::unique_ptr<Ui::TfmMainAdministration> ui;
    CommandTable commands_;
    HoverCaption* hover_ = nullptr;
    bool shown_ = false;
    bool closed_ = false;
};

} // namespace fire
