/*
 * Fills and empties a reason box, with each trimmed description as the text and its trimmed code
 * as the item's data, from which the choice is read back.
 */
#include "personnel/roster/RosterReasonList.h"

#include "platform/data/DataSet.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace fire {

void RosterReasonList::open(QComboBox* box, const DataSet& reasons, const QString& selected)
{
    // The box's signals are held back until return, so refilling does not look like a user's
    // choice.
    const QSignalBlocker quiet(box);
    box->clear();
    if (reasons.isOpen()) {
        const Field& code = reasons.fieldByName(QStringLiteral("CODE"));
        const Field& description = reasons.fieldByName(QStringLiteral("DESCRIPTION"));
        for (int row = 0; row < reasons.recordCount(); ++row)
            box->addItem(reasons.valueAt(row, description.index()).toString().trimmed(),
                         reasons.valueAt(row, code.index()).toString().trimmed());
    }
    // findData gives -1 for an unknown code, which selects nothing.
    box->setCurrentIndex(selected.isEmpty() ? -1 : box->findData(selected.trimmed()));
    box->setEnabled(true);
}

void RosterReasonList::close(QComboBox* box)
{
    const QSignalBlocker quiet(box);
    box->clear();
    box->setEnabled(false);
}

QString RosterReasonList::code(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : box->currentData().toString();
}

} // namespace fire
