#pragma once

#include <functional>
#include <QString>

class QAbstractButton;
class QComboBox;
class QDialog;
class QStatusBar;
class QWidget;

namespace fire {

class DataSource;
class Query;

// Runs the code editor on a heading title and reads the code list again afterwards.
using OccupancyCodeEditor = std::function<void(const QString& title, Query& codeList)>;

// How the occupancy window edits and deletes the rows of its detail lists.
class OccupancyDetailRows {
public:
    enum class Start { Insert, Edit };

    // Starts a row (Insert) or puts the current one into edit, and shows the dialog over it.
    // Its OK posts the row and writes it at once; a failed write shows the failure text with
    // the database's message and keeps the dialog open. worthPosting, when given, decides
    // whether the row is kept at all: false drops it and the dialog closes. Cancel drops
    // what is pending. The dataset is then read again. True when the dialog ended with OK.
    static bool Edit(QDialog& dialog, std::function<bool()>& writeRow, Query& rows, Start start,
                     const QString& failure, const std::function<bool()>& worthPosting = {});
    // Deletes the current row, when there is one, and writes the deletion at once; a failure
    // is shown and the row stays.
    static bool DeleteAtOnce(Query& rows, const QString& failure);
    // Asks the question; on Yes deletes the current row, when there is one, and saves the
    // whole occupancy. A stored row goes only as it stood when asked about: changed, deleted
    // or added to by another workstation since, this raises "The record was changed or
    // deleted by another user." and nothing is written.
    static bool DeleteAsked(Query& rows, const QString& question);

    // Shows the help topic of the window, as F1 does.
    static void ShowHelp(QWidget* window);
    // A detail dialog's own OK, Cancel and Help, and its long hints in its status bar.
    static void ConnectButtons(QDialog* dialog, QAbstractButton* ok, QAbstractButton* cancel,
                               QAbstractButton* help, QStatusBar* bar);
    // A code field's list of descriptions (the list opened where closed) and the button
    // beside it that runs the code editor on the list's heading title. editCodes is read
    // when the button is pressed.
    static void BindCodeList(QComboBox* combo, DataSource* row, const char* field, Query& list,
                             QAbstractButton* editor, const char* title,
                             const OccupancyCodeEditor& editCodes);
};

} // namespace fire
