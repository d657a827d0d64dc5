#pragma once

#include <QDate>
#include <QString>

class QWidget;
class QLineEdit;

namespace fire {
class DBGrid;
}

namespace fire::test {

// What a user types into "Duty Build and Locate" before OK.
struct LocatorInput {
    QDate day;
    QString company;
    QString fdid = QStringLiteral("11001");
    bool build = true;
};

// Answers the next "Duty Build and Locate" with the input and OK; visible tells whether
// the window that opened it was in sight meanwhile.
void answerLocator(const LocatorInput& input, QWidget* opener = nullptr,
                   bool* openerVisible = nullptr);
QLineEdit* lineEdit(QWidget* window, const char* name);
// Types over an edit's text as a user does: the text selected, then the keys.
void typeOver(QLineEdit* line, const QString& text);
// Types into an edit and leaves it.
void typeAndLeave(QWidget* window, const char* name, const QString& text);
DBGrid* grid(QWidget* window, const char* name);
// The texts of one column of a grid, top to bottom.
QStringList column(QWidget* window, const char* gridName, int column);

} // namespace fire::test
