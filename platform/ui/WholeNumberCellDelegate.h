#pragma once

#include "platform/ui/FieldCellDelegate.h"

namespace fire {

// The editor of a grid cell that holds a count of no dataset column: it holds the whole
// numbers from first to last (and an empty text, which means none); any other text is
// refused whole by the column's heading as a field's cell refuses it, the text kept.
class WholeNumberCellDelegate : public FieldCellDelegate {
    Q_OBJECT

public:
    WholeNumberCellDelegate(int first, int last, QObject* parent = nullptr);

protected:
    QString refusal(const QModelIndex& index, const QString& text) const override;

private:
    int first_;
    int last_;
};

} // namespace fire
