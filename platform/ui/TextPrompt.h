#pragma once

#include <QInputDialog>

namespace fire {

// A line of text asked for in a box of its own (a new ZIP code's state and city, a number, a
// code to find): the program's one prompt. Its box takes no more than the column the answer
// goes to, so the answer is never refused or cut afterwards; its OK and Cancel are named as
// every window's are (bbOK, bbCancel), and F1 opens the help topic of the window it asks for.
class TextPrompt : public QInputDialog {
    Q_OBJECT

public:
    // longest: the most characters the box takes, 0 for no limit; parent: the active window
    // when none is given.
    TextPrompt(const QString& caption, const QString& prompt, const QString& preset = {},
               int longest = 0, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace fire
