#pragma once

#include <QMessageBox>
#include <QStringList>

class QWidget;

namespace fire {
class ScriptedAnswerer;
}

namespace fire::test {

// Presses Escape where the focus is in the window (on the window when it has none there),
// the discard question answered `answer`: the texts of every message it brought up.
QStringList escapeAnswering(QWidget* window, ScriptedAnswerer& answers,
                            QMessageBox::StandardButton answer = QMessageBox::No);

} // namespace fire::test
