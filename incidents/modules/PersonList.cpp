/*
 * Supplies the shared parts of a person list window as static helpers that keep no state. Build
 * makes the menu bar and SetUpGrid prepares the grid, ShowNames runs the query and fills the grid,
 * and DeleteCurrent asks before it hands the current person's keys to the caller's remove
 * function.
 */
#include "incidents/modules/PersonList.h"

#include "platform/data/DataSetHelpers.h"
#include "platform/data/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"

#include <QDialog>
#include <QHeaderView>
#include <QLayout>
#include <QMenuBar>

namespace fire {

PersonList::Menu PersonList::Build(QDialog* window, const MenuTexts& texts,
                                   const std::function<void()>& deletePerson)
{
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QLatin1String(texts.barName));
    Menu menu;
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    menu.miDeletePerson = file->addAction(QStringLiteral("&Delete Person"));
    menu.miDeletePerson->setObjectName(QStringLiteral("miDeletePerson"));
    menu.miDeletePerson->setStatusTip(QStringLiteral("Delete a Person"));
    file->addSeparator();
    menu.miExit = file->addAction(QStringLiteral("E&xit"));
    menu.miExit->setObjectName(QStringLiteral("miExit"));
    if (!texts.exitHint.isEmpty())
        menu.miExit->setStatusTip(texts.exitHint);
    if (texts.shortcuts) {
        menu.miDeletePerson->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
        menu.miExit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    }
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    menu.miAbout = help->addAction(QStringLiteral("&About..."));
    menu.miAbout->setObjectName(QStringLiteral("miAbout"));
    // The window must already have a layout when Build is called, as the menu bar is attached to
    // it.
    window->layout()->setMenuBar(bar);
    // Qt copies deletePerson into the connection, which ends with the window; whatever the
    // function captures by reference must live as long.
    QObject::connect(menu.miDeletePerson, &QAction::triggered, window, deletePerson);
    QObject::connect(menu.miExit, &QAction::triggered, window, &QDialog::accept);
    return menu;
}

void PersonList::SetUpGrid(DBGrid* grid)
{
    grid->setReadOnly(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
}

int PersonList::Exposure(Query& people)
{
    // Read from the query's parameter and not from a row, so it also answers when the list has no
    // people.
    return people.paramByName(QStringLiteral("ID")).value().toInt();
}

void PersonList::ShowNames(Query& people, DataSource* source, DBGrid* grid,
                           const QList<int>& widths)
{
    // Closing first makes the query run again; the labels are set after that, on the fields of the
    // opened dataset.
    people.close();
    people.open();
    for (const auto& [name, label] :
         {std::pair{"LAST_NAME", "Last Name"}, std::pair{"FIRST_NAME", "First Name"},
          std::pair{"MIDDLE_NAME", "MI"}})
        field(people, name).displayLabel = QString::fromLatin1(label);
    grid->setDataSource(source, {QStringLiteral("LAST_NAME"), QStringLiteral("FIRST_NAME"),
                                 QStringLiteral("MIDDLE_NAME")});
    // Widths go to the columns by position: {120, 100, 40} sets last name, first name and MI. An
    // empty list leaves the widths as they are.
    for (int column = 0; column < widths.size(); ++column)
        grid->setColumnWidth(column, widths.at(column));
}

void PersonList::DeleteCurrent(const Query& people, const QString& question,
                               const std::function<void(int, int)>& remove,
                               const std::function<void()>& done)
{
    if (!people.isOpen() || people.isEmpty())
        return;
    if (Messages::confirm(question) != QMessageBox::Yes)
        return;
    // done runs only when remove returns normally; an exception from remove skips it and is left
    // to RunUserAction.
    RunUserAction([&] {
        remove(field(people, "ID").asInteger(), field(people, "NAME_ID").asInteger());
        done();
    });
}

} // namespace fire
