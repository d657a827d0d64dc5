#include "tests/support/ChangeWhileAsked.h"

namespace fire::test {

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
    if (change_)
        std::exchange(change_, nullptr)();
    return answers_.answer(request);
}

} // namespace fire::test
