#include "platform/ui/FireApplication.h"

#include "platform/ui/Messages.h"

#include <exception>

namespace fire {

FireApplication::FireApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool FireApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& exception) {
        Messages::showException(exception);
        return false;
    }
}

} // namespace fire
