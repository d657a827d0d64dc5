#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace fire {

// The library search's statement for one option and one typed text: SQL with named
// parameters and their values. The searched column comes from the option's row of a fixed
// table, never from a caption; nothing typed is ever part of the text.
struct LibrarySearchStatement {
    // The options in the order the dialog lists them; None: nothing chosen.
    enum Option {
        None = -1,
        Title = 0,
        Author,
        Journal,
        Publisher,
        Category,
        ReferenceNumber,
        DeweyDecimal,
        Isbn,
        Year
    };
    // A grid column of an option: the column read, its heading and its width in characters.
    struct GridColumn {
        const char* column;
        const char* title;
        int width;
    };

    QString sql;
    QList<QPair<QString, QVariant>> params;

    static int OptionCount();
    static QStringList OptionCaptions();
    // The longest text the option's column can begin with.
    static int MaxTyped(int option);
    // The columns of the option's grid (the title grid's for None).
    static QList<GridColumn> Columns(int option);
    // Items whose column begins with the text, ordered by that column; an empty text lists
    // every item in that order; no option lists every item unordered.
    static LibrarySearchStatement Build(int option, const QString& text);
};

} // namespace fire
