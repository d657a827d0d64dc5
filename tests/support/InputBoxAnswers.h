#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace fire::test {

// What an input box asked.
struct Asked {
    QString caption;
    QString prompt;
    QString offered;
};

// What an empty answer does: accept the text the box offers, or clear it and confirm.
enum class EmptyAnswer { AcceptsOffer, ClearsBox };

// Answers the input boxes in turn as a user would, recording what each asked: a null
// answer cancels, any other is typed over the offered text and confirmed. Each answer
// arms the modal driver for the box after it; a window that is no input box is closed.
// keyDelayMs above 0 answers at a user's speed on a real screen: once the box is active, a
// key each keyDelayMs, Return to confirm and Escape to cancel.
void answerBoxes(QList<Asked>& asked, QStringList answers,
                 EmptyAnswer empty = EmptyAnswer::AcceptsOffer, int keyDelayMs = 0);

} // namespace fire::test
