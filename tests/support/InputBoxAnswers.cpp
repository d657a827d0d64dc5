#include "tests/support/InputBoxAnswers.h"

#include "tests/support/ModalDriver.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QTest>

namespace fire::test {

void answerBoxes(QList<Asked>& asked, QStringList answers, EmptyAnswer empty)
{
    if (answers.isEmpty())
        return;
    const QString answer = answers.takeFirst();
    ModalDriver::onNextModal([&asked, answer, answers, empty](QWidget* w) mutable {
        auto* box = qobject_cast<QInputDialog*>(w);
        if (!box) {
            w->close();
            return;
        }
        asked.append({box->windowTitle(), box->labelText(), box->textValue()});
        answerBoxes(asked, answers, empty);
        if (answer.isNull()) {
            box->reject();
            return;
        }
        if (!answer.isEmpty() || empty == EmptyAnswer::ClearsBox) {
            auto* edit = box->findChild<QLineEdit*>();
            edit->selectAll();
            edit->del();
            QTest::keyClicks(edit, answer);
        }
        box->accept();
    });
}

} // namespace fire::test
