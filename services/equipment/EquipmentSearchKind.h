#pragma once

#include "platform/data/PagedQueryResult.h"

#include <QList>
#include <QString>

namespace fire {

// What tells the three equipment searches apart: the window's title, the kind's view, the
// options in list order with the column each searches and orders by and the columns of its
// list, the blank entries at the end of the list, and the Help button's topic.
struct EquipmentSearchKind {
    struct Option {
        QString caption;
        QString column;
        QList<PagedQueryResult::GridColumn> list;
    };

    QString title;
    QString view;
    QList<Option> options;
    // Blank entries after the options: they search by no column and show the first list.
    int blankEntries = 0;
    // 0: the Help button is hidden.
    int helpTopic = 0;

    static const EquipmentSearchKind& hoses();
    static const EquipmentSearchKind& inventory();
    static const EquipmentSearchKind& breathing();
};

} // namespace fire
