/*
 * Answers a chain of input boxes: the action for each box records what it asked, arms the driver
 * with the remaining answers, then answers its own. The chain ends when the answers run out or
 * another kind of window opens. The asked list is held by reference and must outlive the chain.
 */
#include "tests/support/InputBoxAnswers.h"

#include "tests/support/ModalDriver.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QTest>

namespace fire::test {

void answerBoxes(QList<Asked>& asked, QStringList answers, EmptyAnswer empty, int keyDelayMs)
{
    if (answers.isEmpty())
        return;
    const QString answer = answers.takeFirst();
    ModalDriver::onNextModal([&asked, answer, answers, empty, keyDelayMs](QWidget* w) mutable {
        auto* box = qobject_cast<QInputDialog*>(w);
        if (!box) {
            w->close();
            return;
        }
        asked.append({box->windowTitle(), box->labelText(), box->textValue()});
        // Armed before this box closes, because closing it lets the program open the next one.
        answerBoxes(asked, answers, empty, keyDelayMs);
        auto* edit = box->findChild<QLineEdit*>();
        const bool atUserSpeed = keyDelayMs > 0;
        if (atUserSpeed)
            (void)QTest::qWaitForWindowActive(box);
        if (answer.isNull()) {
            if (atUserSpeed)
                QTest::keyClick(edit, Qt::Key_Escape, Qt::NoModifier, keyDelayMs);
            else
                box->reject();
            return;
        }
        // Skipped for an empty answer that accepts the offer, leaving the offered text in place.
        if (!answer.isEmpty() || empty == EmptyAnswer::ClearsBox) {
            edit->selectAll();
            edit->del();
            QTest::keyClicks(edit, answer, Qt::NoModifier, keyDelayMs);
        }
        if (atUserSpeed)
            QTest::keyClick(edit, Qt::Key_Return, Qt::NoModifier, keyDelayMs);
        else
            box->accept();
    });
}

} // namespace fire::test
