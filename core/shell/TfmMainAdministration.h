#pragma once

#include "core/app/TUserPref.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"

#include <memory>
#include <QDialog>
#include <vector>

class QAction;

namespace Ui {
class TfmMainAdministration;
}

namespace fire {

class HoverCaption;

// The control centre of the program: eight pages of buttons and a menu, bound to actions.
// Every action asks the access check for its (module, item) pair before it opens anything.
// The actions of a page come alive the first time the page is shown to a user who holds
// its module, and stay so for the run.
class TfmMainAdministration : public QDialog {
    Q_OBJECT

public:
    explicit TfmMainAdministration(QWidget* parent = nullptr);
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

    TUserPref UserPref;
    Query tqCurrentUser;
    DataSource dsCurrentUser;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    struct Command;
    static const std::vector<Command>& Commands();

    void wireButtons();
    void wireCommands();
    void wireMenu();
    void run(const Command& command);
    void enableNames(const QStringList& names);
    void enableModulePage(int moduleId, const QString& page, bool withCalendar);

    void FormShow();
    void FormActivate();
    void FormClose();
    void ShowPageHelp();

    // The effects this window carries itself.
    void aiFireIncidentExecute();
    void OptionUnavailable();
    void About1Click();
    void Contents1Click();
    void TheStory1Click();

    std::unique_ptr<Ui::TfmMainAdministration> ui;
    HoverCaption* hover_ = nullptr;
    bool shown_ = false;
    bool closed_ = false;
};

} // namespace fire
