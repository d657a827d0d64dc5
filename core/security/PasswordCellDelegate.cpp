#include "core/security/PasswordCellDelegate.h"

#include <QLineEdit>

namespace fire {

namespace {

constexpr int longestPassword = 64;

} // namespace

PasswordCellDelegate::PasswordCellDelegate(Settable settable, QObject* parent)
    : QStyledItemDelegate(parent), settable_(std::move(settable))
{
}

QString PasswordCellDelegate::displayText(const QVariant&, const QLocale&) const
{
    return QString();
}

QWidget* PasswordCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const
{
    if (!settable_(index.row()))
        return nullptr;
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    // Only the password's hash is kept: it takes what the security form's boxes take.
    edit->setMaxLength(longestPassword);
    return edit;
}

void PasswordCellDelegate::setEditorData(QWidget* editor, const QModelIndex&) const
{
    // Starts empty: a stored password is never put back on screen.
    static_cast<QLineEdit*>(editor)->clear();
}

} // namespace fire
