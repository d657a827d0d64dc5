#pragma once

#include <functional>
#include <QStyledItemDelegate>

namespace fire {

// A grid column that takes a password: it always shows empty, its editor hides what is
// typed, and a row that may not be given a password has no editor.
class PasswordCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using Settable = std::function<bool(int row)>;

    PasswordCellDelegate(Settable settable, QObject* parent);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

private:
    Settable settable_;
};

} // namespace fire
