#include "incidents/data/NumberInputBox.h"

#include <QApplication>
#include <QInputDialog>

namespace fire {

bool NumberInputBox::Ask(const QString& caption, const QString& prompt, QString& value)
{
    QInputDialog box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("NumberInputBox"));
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(value);
    if (box.exec() != QDialog::Accepted)
        return false;
    value = box.textValue();
    return true;
}

} // namespace fire
