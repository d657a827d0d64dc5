#pragma once

#include "platform/ui/Messages.h"
#include "tests/support/TestEnvironment.h"

#include <memory>
#include <QObject>
#include <QStringList>
#include <QWidget>

namespace fire::test {

// What a window test runs in: a test database of its own, a scripted answerer that takes
// every message, and, as the test makes them, the program's main data module, the window's
// data module and the window. stop() frees them in the reverse order: the window first, the
// database last, so nothing outlives what it reads.
class WindowTestFixture {
public:
    WindowTestFixture() = default;
    ~WindowTestFixture() { stop(); }
    WindowTestFixture(const WindowTestFixture&) = delete;
    WindowTestFixture& operator=(const WindowTestFixture&) = delete;

    // The database, then the answerer.
    void start();
    void stop();

    // Makes the main data module, the window's data module or the window, kept until stop().
    template <class T, class... Args> T& makeMainModule(Args&&... args)
    {
        return keep<T>(mainModule, std::forward<Args>(args)...);
    }
    template <class T, class... Args> T& makeModule(Args&&... args)
    {
        return keep<T>(module, std::forward<Args>(args)...);
    }
    template <class T, class... Args> T& makeWindow(Args&&... args)
    {
        return keep<T>(window, std::forward<Args>(args)...);
    }

    // The texts of the messages shown so far.
    QStringList texts() const { return texts(*answers); }
    static QStringList texts(const ScriptedAnswerer& answerer);

    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<ScriptedAnswerer> answers;
    std::unique_ptr<QObject> mainModule;
    std::unique_ptr<QObject> module;
    std::unique_ptr<QWidget> window;

private:
    template <class T, class Holder, class... Args> T& keep(Holder& holder, Args&&... args)
    {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T& kept = *made;
        holder = std::move(made);
        return kept;
    }

    std::unique_ptr<ScopedAnswerer> scoped_;
};

} // namespace fire::test
