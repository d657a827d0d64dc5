/*
 * Arms the modal driver to fill in the login window, so the call must come before the step that
 * opens it.
 */
#include "tests/support/LoginAnswers.h"

#include "tests/support/ModalDriver.h"

#include <QComboBox>
#include <QTest>

namespace fire::test {

void answerLogin(const QString& fdid, const QString& name, const QString& password)
{
    ModalDriver::onNextModal([=](QWidget* w) {
        auto* combo = w->findChild<QComboBox*>(QStringLiteral("wwdblcbFDID"));
        // A failure returns from this action only, before anything is typed.
        QVERIFY2(combo, "the next window is not the login window");
        combo->setEditText(fdid);
        ModalDriver::type(w, QStringLiteral("edLoginName"), name);
        ModalDriver::type(w, QStringLiteral("edPassword"), password);
        ModalDriver::click(w, QStringLiteral("btnLogin"));
    });
}

} // namespace fire::test
