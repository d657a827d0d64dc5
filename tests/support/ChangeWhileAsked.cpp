/*
 * Takes over as message answerer for its lifetime and restores the previous one on destruction, so
 * that a change can run inside the first question. The static helpers install an instance around a
 * press.
 */
#include "tests/support/ChangeWhileAsked.h"

#include "tests/support/TestEnvironment.h"

namespace fire::test {

// replaced_ is declared last, so answers_ and change_ are set before this object can be asked.
ChangeWhileAsked::ChangeWhileAsked(ScriptedAnswerer& answers, std::function<void()> change)
    : answers_(answers), change_(std::move(change)), replaced_(Messages::setAnswerer(this))
{
}

ChangeWhileAsked::~ChangeWhileAsked()
{
    Messages::setAnswerer(replaced_);
}

QMessageBox::StandardButton ChangeWhileAsked::answer(const MessageRequest& request)
{
    // The exchange empties change_ before calling it, so a later question, or one raised by the
    // change itself, does not run it again.
    if (change_)
        std::exchange(change_, nullptr)();
    return answers_.answer(request);
}

void ChangeWhileAsked::answerYes(ScriptedAnswerer& answers, bool before,
                                 const std::function<void()>& change,
                                 const std::function<void()>& press)
{
    if (before)
        change();
    answers.queue(QMessageBox::Yes);
    // When before is true the change has already run, so an empty function is passed.
    const ChangeWhileAsked whileAsked(answers, before ? std::function<void()>() : change);
    press();
}

QStringList ChangeWhileAsked::otherSavesWhileAsked(ScriptedAnswerer& answers, Database& other,
                                                   const QString& bSaves, const QString& rowsSql,
                                                   const std::function<void()>& press)
{
    QStringList left;
    answerYes(
        answers, false,
        [&] {
            if (!bSaves.isEmpty())
                execOn(other, bSaves);
            left = rowsAsText(other, rowsSql);
        },
        press);
    return left;
}

} // namespace fire::test
