// Steps a user takes in the equipment windows, shared by the tests of this folder: open a
// window through its launcher and work it, type into boxes, pick or cancel a location.
#pragma once

#include "core/app/TUserPref.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"
#include "services/equipment/TfmEquipmentLocation.h"
#include "services/equipmentwindows/TfmEquipment.h"
#include "tests/support/EquipmentFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"

#include <functional>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace fire::test {

// A test's database with equipment rows, its message boxes answered and noted, and a user
// whose department is 12345.
struct EquipmentWindowSession {
    EquipmentWindowSession()
    {
        TUserPref::Values prefs;
        prefs.defaultFDID = QStringLiteral("12345");
        TUserPref::Write(TUserPref::Compose(prefs));
    }

    // The texts of the boxes shown so far.
    QStringList texts() const
    {
        QStringList shown;
        for (const MessageRequest& request : answerer.shown())
            shown << request.text;
        return shown;
    }
    QVariant scalar(const QString& sql) { return tdb.scalar(sql); }

    TestDatabase tdb;
    EquipmentFixture fixture{tdb};
    ScriptedAnswerer answerer;
    ScopedAnswerer scoped{answerer};
};

inline QWidget* control(QWidget* window, const char* name)
{
    return ModalDriver::child(window, QLatin1String(name));
}

inline void focusOn(QWidget* window, const char* name)
{
    QWidget* target = control(window, name);
    target->setFocus();
    QCoreApplication::processEvents();
}

// Types into a box as the user does: into it, everything selected, the new text over it.
inline void typeInto(QWidget* window, const char* name, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(control(window, name));
    edit->setFocus();
    QCoreApplication::processEvents();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

inline QString shown(QWidget* window, const char* name)
{
    return qobject_cast<QLineEdit*>(control(window, name))->text();
}

// Works the window the launcher opens as act says, then closes it with Cancel when act left
// it open; true when act left it open.
template <typename Launcher> bool inWindow(int id, const std::function<void(TfmEquipment*)>& act)
{
    bool leftOpen = false;
    ModalDriver::onNextModal([&](QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QCoreApplication::processEvents();
        act(static_cast<TfmEquipment*>(window));
        leftOpen = window->isVisible();
        if (leftOpen)
            ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    Launcher launcher;
    launcher.ID = id;
    launcher.Execute(nullptr);
    return leftOpen;
}

// Clicks a button whose click opens a modal window, which act works.
inline void clickInto(QWidget* window, const char* button, const ModalDriver::Action& act)
{
    ModalDriver::onNextModal([act](QWidget* opened) {
        opened->activateWindow();
        QApplication::setActiveWindow(opened);
        QCoreApplication::processEvents();
        act(opened);
    });
    ModalDriver::click(window, QLatin1String(button));
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

// In the location editor: the location of the description, taken with OK.
inline ModalDriver::Action pickLocation(const QString& description)
{
    return [description](QWidget* window) {
        auto* editor = qobject_cast<TfmEquipmentLocation*>(window);
        if (editor->tqEquipmentLocation.locate(QStringLiteral("LOCATION_DESCRIPTION"), description))
            ModalDriver::click(window, QStringLiteral("bbOK"));
        else
            ModalDriver::click(window, QStringLiteral("bbCancel"));
    };
}

inline void cancelWindow(QWidget* window)
{
    ModalDriver::click(window, QStringLiteral("bbCancel"));
}

} // namespace fire::test
