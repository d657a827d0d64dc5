#pragma once

// Typing into a grid's cells as a user does, for the tests of windows with editable grids.
#include "platform/ui/DBGrid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <stdexcept>

namespace fire::test {

// Types into a cell: into the cell's editor, then Return.
inline void typeIntoCell(DBGrid* g, int row, int column, const QString& text)
{
    const QModelIndex index = g->model()->index(row, column);
    g->setCurrentIndex(index);
    g->edit(index);
    // Editors closed before go away later; the open one is the one shown.
    QLineEdit* editor = nullptr;
    for (QLineEdit* candidate : g->viewport()->findChildren<QLineEdit*>())
        if (candidate->isVisible())
            editor = candidate;
    if (!editor)
        throw std::runtime_error("the cell has no editor");
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The item view writes the cell once the key has been handled.
    QCoreApplication::processEvents();
}

} // namespace fire::test
