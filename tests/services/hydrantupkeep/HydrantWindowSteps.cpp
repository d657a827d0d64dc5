/*
 * Lets tests drive the hydrant window and the dialogs it opens, and gives them member rows and
 * message texts to work with. Both window helpers hand ModalDriver a callback before they trigger
 * the opening, so a test passes its steps in as a function instead of running them afterwards.
 * clickInto is meant to be called from inside such steps, with the window they receive.
 */
#include "tests/services/hydrantupkeep/HydrantWindowSteps.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "services/hydrants/THydrantform.h"
#include "tests/support/ModalDriver.h"

#include <QApplication>

namespace fire::test {

void onHydrantWindow(int hydrantId, const std::function<void(QWidget*)>& act)
{
    // Registered before Execute, and captures act by reference, so the callback must run before
    // this function returns.
    ModalDriver::onNextModal([&](QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        act(window);
        // Steps that already closed the window skip this; otherwise Cancel closes it.
        if (window->isVisible())
            ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    THydrantform launcher;
    launcher.ID = hydrantId;
    launcher.Execute(nullptr);
}

void clickInto(QWidget* window, const char* button, const std::function<void(QWidget*)>& act)
{
    ModalDriver::onNextModal([&](QWidget* dialog) { act(dialog); });
    ModalDriver::click(window, QLatin1String(button));
}

QStringList shownTexts(const ScriptedAnswerer& answerer)
{
    QStringList texts;
    for (const MessageRequest& request : answerer.shown())
        texts << request.text;
    return texts;
}

void storeMember(int id, const char* number, const char* first, const char* middle,
                 const char* last)
{
    Query name(fireDatabase, QStringLiteral("INSERT INTO NAME (NAME_ID, FIRST_NAME, MIDDLE_NAME, "
                                            "LAST_NAME) VALUES (:ID, :FIRST, :MIDDLE, :LAST)"));
    // Offset links the two rows: member 7 gets NAME_ID 1007 in both inserts.
    name.paramByName(QStringLiteral("ID")).setValue(id + 1000);
    name.paramByName(QStringLiteral("FIRST")).setValue(QString::fromLatin1(first));
    name.paramByName(QStringLiteral("MIDDLE")).setValue(QString::fromLatin1(middle));
    name.paramByName(QStringLiteral("LAST")).setValue(QString::fromLatin1(last));
    name.execSql();
    Query member(fireDatabase, QStringLiteral("INSERT INTO PERSONNEL (ID, FDID, PERSONNELNO, "
                                              "NAME_ID, STATUSCDE) VALUES (:ID, '11001', :NO, "
                                              ":NAME_ID, '1')"));
    member.paramByName(QStringLiteral("ID")).setValue(id);
    member.paramByName(QStringLiteral("NO")).setValue(QString::fromLatin1(number));
    member.paramByName(QStringLiteral("NAME_ID")).setValue(id + 1000);
    member.execSql();
}

} // namespace fire::test
