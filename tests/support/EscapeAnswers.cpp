/*
 * Queues one answer, sends Escape and collects the texts of the messages shown.
 */
#include "tests/support/EscapeAnswers.h"

#include "platform/ui/Messages.h"

#include <QApplication>
#include <QTest>

namespace fire::test {

QStringList escapeAnswering(QWidget* window, ScriptedAnswerer& answers,
                            QMessageBox::StandardButton answer)
{
    answers.clear();
    answers.queue(answer);
    QWidget* focus = QApplication::focusWidget();
    // The focus widget is null when nothing in the application has focus, hence the test before
    // isAncestorOf.
    QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, Qt::Key_Escape);
    QStringList asked;
    for (const MessageRequest& shown : answers.shown())
        asked << shown.text;
    return asked;
}

} // namespace fire::test
