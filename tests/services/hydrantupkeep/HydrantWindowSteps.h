#pragma once

#include "platform/ui/Messages.h"

#include <functional>
#include <QStringList>

class QWidget;

namespace fire::test {

// "Hydrants" opened on a hydrant through its launcher, worked by act and left with Cancel
// when act left it open.
void onHydrantWindow(int hydrantId, const std::function<void(QWidget*)>& act);
// Presses a button of a window and works the modal window it opens with act.
void clickInto(QWidget* window, const char* button, const std::function<void(QWidget*)>& act);
// The texts of the boxes shown.
QStringList shownTexts(const ScriptedAnswerer& answerer);
// Stores a member of the department 11001 with a middle name.
void storeMember(int id, const char* number, const char* first, const char* middle,
                 const char* last);

} // namespace fire::test
