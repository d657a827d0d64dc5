/*
 * Sets up and frees a window test's surroundings; start() comes before texts() without arguments,
 * which reads the answerer that stop() frees.
 */
#include "tests/support/WindowTestFixture.h"

namespace fire::test {

void WindowTestFixture::start()
{
    tdb = std::make_unique<TestDatabase>();
    answers = std::make_unique<ScriptedAnswerer>();
    scoped_ = std::make_unique<ScopedAnswerer>(*answers);
}

void WindowTestFixture::stop()
{
    window.reset();
    module.reset();
    mainModule.reset();
    // The scope was given *answers, so it ends before that answerer.
    scoped_.reset();
    answers.reset();
    tdb.reset();
}

QStringList WindowTestFixture::texts(const ScriptedAnswerer& answerer)
{
    QStringList shown;
    for (const MessageRequest& request : answerer.shown())
        shown << request.text;
    return shown;
}

} // namespace fire::test
