#pragma once

#include <functional>
#include <QList>
#include <QString>

class QAction;
class QDialog;

namespace fire {

class DBGrid;
class DataSource;
class Query;

// The list window of a module kept per person of an exposure (civilian casualties, rescue
// victims): the people of one type by name in a read-only grid, and the File menu's Delete
// and Exit beside the tool bar's.
class PersonList {
public:
    struct Menu {
        QAction* miDeletePerson = nullptr;
        QAction* miExit = nullptr;
        QAction* miAbout = nullptr;
    };
    struct MenuTexts {
        const char* barName;
        // The status hint of Exit; none when empty.
        QString exitHint;
        // Ctrl+D for Delete, Alt+X for Exit.
        bool shortcuts = false;
    };

    // "&File" with "&Delete Person" and "E&xit", "&Help" with "&About..." (no action), as the
    // window's menu bar; Delete runs deletePerson, Exit accepts the window.
    static Menu Build(QDialog* window, const MenuTexts& texts,
                      const std::function<void()>& deletePerson);
    // The grid with whole-row selection, never edited.
    static void SetUpGrid(DBGrid* grid);
    // Reads the people afresh (they are added and removed in the incident window meanwhile)
    // and shows "Last Name", "First Name" and "MI"; widths, when given, are those of the
    // three columns.
    static void ShowNames(Query& people, DataSource* source, DBGrid* grid,
                          const QList<int>& widths = {});
    // The exposure (ID) the people list reads.
    static int Exposure(Query& people);
    // Delete of the list: asks question about the current person and on Yes runs remove with
    // the person's ID and NAME_ID, then done. Nothing without a person; a failure is shown.
    static void DeleteCurrent(const Query& people, const QString& question,
                              const std::function<void(int, int)>& remove,
                              const std::function<void()>& done);
};

} // namespace fire
