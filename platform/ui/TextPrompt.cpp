#include "platform/ui/TextPrompt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

namespace fire {

TextPrompt::TextPrompt(const QString& caption, const QString& prompt, const QString& preset,
                       int longest, QWidget* parent)
    : QInputDialog(parent ? parent : QApplication::activeWindow())
{
    setWindowTitle(caption);
    setLabelText(prompt);
    // The dialog makes its box and buttons with the first text it is given.
    setTextValue(preset);
    if (auto* box = findChild<QLineEdit*>(); box && longest > 0)
        box->setMaxLength(longest);
    // F1 opens the topic of the window it asks for.
    if (QWidget* opener = parentWidget() ? parentWidget()->window() : nullptr)
        if (const QVariant topic = opener->property("helpContext"); topic.isValid())
            setProperty("helpContext", topic);
}

void TextPrompt::showEvent(QShowEvent* event)
{
    // The dialog makes its buttons when it is first shown.
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setObjectName(QStringLiteral("bbOK"));
        if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
            cancel->setObjectName(QStringLiteral("bbCancel"));
    }
    QInputDialog::showEvent(event);
}

} // namespace fire
