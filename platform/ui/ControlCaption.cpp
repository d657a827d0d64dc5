#include "platform/ui/ControlCaption.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

namespace fire {

namespace {

const QLabel* buddyLabel(const QWidget* control)
{
    const QWidget* window = control->window();
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == control)
            return label;
    return nullptr;
}

// The layout holding item (a widget or a nested layout) directly, and the item's index.
QLayout* holder(QLayout* layout, const QLayoutItem* item, int* index)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* each = layout->itemAt(i);
        if (each == item) {
            *index = i;
            return layout;
        }
        if (QLayout* inner = each->layout())
            if (QLayout* found = holder(inner, item, index))
                return found;
    }
    return nullptr;
}

const QLabel* labelAt(const QLayoutItem* item)
{
    return item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
}

// The label beside an item of a layout: the form's label, the grid cell to the left or
// above, the box's item before it; else the same one level up, for a nested layout.
const QLabel* besideInLayout(QLayout* top, const QLayoutItem* item)
{
    int index = -1;
    QLayout* layout = holder(top, item, &index);
    if (!layout)
        return nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        int row = -1;
        QFormLayout::ItemRole role{};
        form->getItemPosition(index, &row, &role);
        if (role == QFormLayout::FieldRole)
            if (const QLabel* label = labelAt(form->itemAt(row, QFormLayout::LabelRole)))
                return label;
    } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        if (column > 0)
            if (const QLabel* label = labelAt(grid->itemAtPosition(row, column - 1)))
                return label;
        if (row > 0)
            if (const QLabel* label = labelAt(grid->itemAtPosition(row - 1, column)))
                return label;
    } else if (qobject_cast<QBoxLayout*>(layout) && index > 0) {
        if (const QLabel* label = labelAt(layout->itemAt(index - 1)))
            return label;
    }
    if (layout == top)
        return nullptr;
    // The nested layout itself is an item of the one above it.
    return besideInLayout(top, layout);
}

} // namespace

QString ControlCaption::of(const QWidget* control)
{
    if (!control)
        return QString();
    const QLabel* label = buddyLabel(control);
    if (!label && control->parentWidget() && control->parentWidget()->layout()) {
        QLayout* top = control->parentWidget()->layout();
        const int index = top->indexOf(control);
        if (index >= 0)
            label = besideInLayout(top, top->itemAt(index));
        else
            for (QLayout* inner : top->findChildren<QLayout*>())
                if (const int at = inner->indexOf(control); at >= 0) {
                    label = besideInLayout(top, inner->itemAt(at));
                    break;
                }
    }
    if (label)
        return readable(label->text());
    // A control alone in a titled group ("Date and Time of Injury") is named by the title.
    if (const auto* group = qobject_cast<const QGroupBox*>(control->parentWidget());
        group && !group->title().isEmpty() && group->findChildren<QLabel*>().isEmpty())
        return readable(group->title());
    return QString();
}

QString ControlCaption::readable(const QString& labelText)
{
    QString text = labelText;
    // "&&" shows one ampersand; a single one marks the mnemonic.
    text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

} // namespace fire
