#include "platform/ui/ReadOnlyBoxes.h"

#include "platform/data/Field.h"
#include "platform/ui/ApplicationFilter.h"
#include "platform/ui/FieldLink.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace fire {

namespace {

ReadOnlyBoxes* installedLook = nullptr;

// The tooltip this piece gave, told apart from one the window gives.
const char* const givenTip = "fireReadOnlyTip";
const char* const painted = "fireReadOnlyLook";

// The line of a spin box, a picker or a combo box is part of that control.
bool isPartOfAControl(const QLineEdit* box)
{
    const QWidget* parent = box->parentWidget();
    return qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent);
}

// Where a read-only box's value comes from, where the window says nothing.
QString sourceOf(const QLineEdit* box)
{
    if (!box->statusTip().isEmpty())
        return box->statusTip();
    if (const FieldLink* link = FieldLink::of(box)) {
        const Field* field = link->field();
        if (field && field->kind() == FieldKind::Lookup && !field->keyFields.isEmpty()) {
            // Named as the user knows the box the lookup follows.
            QString key = field->keyFields;
            for (const FieldLink* other : box->window()->findChildren<FieldLink*>())
                if (other->fieldName().compare(field->keyFields, Qt::CaseInsensitive) == 0) {
                    key = other->caption();
                    break;
                }
            return QStringLiteral("Filled from '%1'").arg(key);
        }
    }
    return QStringLiteral("Filled in by the program; it takes no typing");
}

} // namespace

void ReadOnlyBoxes::install()
{
    installApplicationFilter(installedLook, [] { return new ReadOnlyBoxes; });
}

bool ReadOnlyBoxes::looksReadOnly(const QLineEdit* box)
{
    return box->palette().color(QPalette::Base) != QApplication::palette(box).color(QPalette::Base);
}

void ReadOnlyBoxes::show(QLineEdit* box)
{
    if (isPartOfAControl(box))
        return;
    const bool readOnly = box->isReadOnly();
    const QColor white = QApplication::palette(box).color(QPalette::Base);
    QPalette palette = box->palette();
    // A colour the window gave the box (a required field's, a colour shown) stays.
    if (readOnly && palette.color(QPalette::Base) == white) {
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        box->setPalette(palette);
        box->setProperty(painted, true);
    } else if (!readOnly && box->property(painted).toBool()) {
        if (palette.color(QPalette::Base) == palette.color(QPalette::Button)) {
            palette.setColor(QPalette::Base, white);
            box->setPalette(palette);
        }
        box->setProperty(painted, false);
    }
    // Worked out again each time (the box a lookup follows is named once its window shows),
    // unless the window gave one of its own.
    const bool ours = box->toolTip() == box->property(givenTip).toString();
    if (readOnly && (box->toolTip().isEmpty() || ours)) {
        const QString source = sourceOf(box);
        box->setToolTip(source);
        box->setProperty(givenTip, source);
    } else if (!readOnly && ours && !box->toolTip().isEmpty()) {
        box->setToolTip(QString());
        box->setProperty(givenTip, QString());
    }
}

bool ReadOnlyBoxes::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::ReadOnlyChange || event->type() == QEvent::Show ||
         event->type() == QEvent::ToolTip) &&
        watched->isWidgetType())
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            show(box);
    return false;
}

} // namespace fire
