/*
 * Checks a cell's text through NumberKeys against the limits given at construction, with the
 * column's header text as the heading.
 */
#include "platform/ui/WholeNumberCellDelegate.h"

#include "platform/ui/NumberKeys.h"

namespace fire {

WholeNumberCellDelegate::WholeNumberCellDelegate(int first, int last, QObject* parent)
    : FieldCellDelegate(parent), first_(first), last_(last)
{
}

QString WholeNumberCellDelegate::refusal(const QModelIndex& index, const QString& text) const
{
    const QString heading =
        index.model()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
    // A 32-bit int converts to double exactly, so both limits stay as given.
    return NumberKeys::refusal(
        text, NumberKeys::Rule{0, ColumnRange{double(first_), double(last_)}}, heading);
}

} // namespace fire
