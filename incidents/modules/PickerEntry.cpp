/*
 * Builds picker descriptions and turns them into a TSelectMultiCodes by copying each field across.
 */
#include "incidents/modules/PickerEntry.h"

#include "core/codes/TdmFireCodes.h"
#include "core/codes/TSelectMultiCodes.h"

namespace fire {

PickerEntry PickerEntry::ActionsTaken(const QString& caption, Query& list, int itemLimit,
                                      const QString& column)
{
    // dmFireCodes is dereferenced here, so it must be set before an entry is built. The entry
    // stores only pointers, so both datasets must outlive it.
    return {caption,   QStringLiteral("Actions:"),    QStringLiteral("Selected Actions:"),
            itemLimit, &dmFireCodes->tqFCActionTaken, &list,
            column};
}

TSelectMultiCodes PickerEntry::picker() const
{
    TSelectMultiCodes picker;
    picker.FieldName = column;
    picker.Caption = caption;
    picker.SrcCaption = sourceCaption;
    picker.DstCaption = chosenCaption;
    picker.ItemLimit = itemLimit;
    picker.Sourcetq = codes;
    picker.Desttq = list;
    return picker;
}

} // namespace fire
