#include "core/security/PasswordCellDelegate.h"

#include <QLineEdit>

namespace fire {

QString PasswordCellDelegate::displayText(const QVariant&, const QLocale&) const
{
    return QString();
}

QWidget* PasswordCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex&) const
{
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

void PasswordCellDelegate::setEditorData(QWidget* editor, const QModelIndex&) const
{
    // Starts empty: a stored password is never put back on screen.
    static_cast<QLineEdit*>(editor)->clear();
}

} // namespace fire
