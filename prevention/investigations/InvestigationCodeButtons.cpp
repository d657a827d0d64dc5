/*
 * Connects code-picker buttons to columns of a data row; a click runs the picker as a user action
 * and stores the code chosen.
 */
#include "prevention/investigations/InvestigationCodeButtons.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/UserAction.h"
#include "prevention/investigations/TdmInvestigation.h"

#include <QToolButton>

namespace fire {

void InvestigationCodeButtons::connect(QObject* context, DataSet& row,
                                       std::initializer_list<Button> buttons)
{
    // Title and column are copied into each connection, but the row is held by reference and must
    // live as long as the connections do.
    for (const Button& b : buttons)
        QObject::connect(
            b.button, &QToolButton::clicked, context,
            [&row, title = QString::fromLatin1(b.title), column = QByteArray(b.column)]() {
                RunUserAction([&]() {
                    // Tested at each click, since module and current row can change after
                    // connecting.
                    if (!dmInvestigation || !onRow(row))
                        return;
                    if (!row.isEditing())
                        row.edit();
                    const QString code = dmInvestigation->BrowseCode(title);
                    if (!code.isEmpty())
                        setChanged(row, column.constData(), code);
                });
            });
}

} // namespace fire
