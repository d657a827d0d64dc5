#pragma once

#include "platform/ui/Messages.h"

#include <functional>
#include <QString>
#include <QStringList>

namespace fire {
class Database;
}

namespace fire::test {

// Another workstation's save made while the user reads a question: the change runs when the
// first box is put, then every box is answered by the scripted answerer (which records it).
// Installed for its lifetime.
class ChangeWhileAsked : public MessageAnswerer {
public:
    ChangeWhileAsked(ScriptedAnswerer& answers, std::function<void()> change);
    ~ChangeWhileAsked() override;
    QMessageBox::StandardButton answer(const MessageRequest& request) override;

    // Queues Yes and presses (press): the change is made before the press when before, else
    // while the first question is up.
    static void answerYes(ScriptedAnswerer& answers, bool before,
                          const std::function<void()>& change, const std::function<void()>& press);
    // The same with the change another workstation's statement (none when empty) run
    // while the question is up; answers the rows (rowsSql) as that workstation left them.
    static QStringList otherSavesWhileAsked(ScriptedAnswerer& answers, Database& other,
                                            const QString& bSaves, const QString& rowsSql,
                                            const std::function<void()>& press);

private:
    ScriptedAnswerer& answers_;
    std::function<void()> change_;
    MessageAnswerer* replaced_;
};

} // namespace fire::test
