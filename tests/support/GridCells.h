#pragma once

// Typing into a grid's cells as a user does, for the tests of windows with editable grids.
#include "platform/ui/DBGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <stdexcept>

namespace fire::test {

// The open editor of a cell, of the editor type; null when the cell opened none.
template <typename Editor> Editor* openCellEditor(DBGrid* g, int row, int column)
{
    const QModelIndex index = g->model()->index(row, column);
    g->setCurrentIndex(index);
    g->edit(index);
    // Editors closed before go away later; the open one is the one shown.
    Editor* editor = nullptr;
    for (Editor* candidate : g->viewport()->findChildren<Editor*>())
        if (candidate->isVisible())
            editor = candidate;
    return editor;
}

// Types into a cell: into the cell's editor, then Return.
inline void typeIntoCell(DBGrid* g, int row, int column, const QString& text)
{
    QLineEdit* editor = openCellEditor<QLineEdit>(g, row, column);
    if (!editor)
        throw std::runtime_error("the cell has no editor");
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The item view writes the cell once the key has been handled.
    QCoreApplication::processEvents();
}

// Picks a text from a cell's drop-down list, then Return; false when the list does not
// offer it (the editor is left with Escape) or the cell has no list.
inline bool chooseInCell(DBGrid* g, int row, int column, const QString& text)
{
    QComboBox* box = openCellEditor<QComboBox>(g, row, column);
    if (!box)
        return false;
    const int choice = box->findText(text);
    if (choice >= 0)
        box->setCurrentIndex(choice);
    QTest::keyClick(box, choice >= 0 ? Qt::Key_Return : Qt::Key_Escape);
    QCoreApplication::processEvents();
    return choice >= 0;
}

} // namespace fire::test
