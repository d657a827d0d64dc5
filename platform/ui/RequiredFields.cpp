/*
 * Keeps a list of label and control pairs and tells whether the controls are filled in. check()
 * asks isEmpty() for each living control, which goes by the bound field where there is one and by
 * the control's own text otherwise. Label colours carry the result: blue for required, red for the
 * entry that stopped the check. Entries hold guarded pointers, so a control destroyed in the
 * meantime is passed over.
 */
#include "platform/ui/RequiredFields.h"

#include "platform/data/Field.h"
#include "platform/ui/DateEditLink.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/LineEditLink.h"
#include "platform/ui/Messages.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace fire {

namespace {

void paint(QWidget* label, const QColor& color)
{
    if (!label)
        return;
    QPalette palette = label->palette();
    palette.setColor(label->foregroundRole(), color);
    label->setPalette(palette);
}

// Brings forward every tab page holding the control, nested tab widgets too.
void showPagesOf(QWidget* control)
{
    for (QWidget* widget = control; widget; widget = widget->parentWidget()) {
        // A QTabWidget keeps its pages in an inner QStackedWidget, so a page's parent is that
        // stack and its grandparent the tab widget. The walk goes on to the top to reach outer tab
        // widgets as well.
        auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(widget) >= 0)
            tabs->setCurrentWidget(widget);
    }
}

QString controlText(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return LineEditLink::isBlank(edit) ? QString() : edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (const auto* edit = qobject_cast<const QDateTimeEdit*>(control))
        return DateEditLink::isBlank(edit) ? QString() : edit->text();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(control))
        return edit->toPlainText();
    if (const auto* edit = qobject_cast<const QTextEdit*>(control))
        return edit->toPlainText();
    // Other controls are read through their "text" property; one without it gives an empty string
    // and so counts as empty.
    return control->property("text").toString();
}

} // namespace

void RequiredFields::add(QWidget* label, QWidget* control, const QString& caption,
                         const QString& message)
{
    entries_.push_back({label, control, caption, message});
}

void RequiredFields::markRequired()
{
    for (const Entry& entry : entries_)
        paint(entry.label, Qt::blue);
}

void RequiredFields::paintLabel(QWidget* label, const QColor& color)
{
    paint(label, color);
}

void RequiredFields::showPagesHolding(QWidget* control)
{
    showPagesOf(control);
}

QString RequiredFields::defaultMessage(const QString& caption)
{
    return QStringLiteral("%1 is a required field.").arg(caption);
}

bool RequiredFields::isEmpty(QWidget* control)
{
    if (FieldLink* link = FieldLink::of(control)) {
        if (const Field* field = link->field()) {
            // Text still being typed has to reach the field first, or the old value would be
            // judged.
            link->updateRecord();
            return field->isNull() || field->asString().trimmed().isEmpty();
        }
    }
    return controlText(control).trimmed().isEmpty();
}

bool RequiredFields::check()
{
    const Entry* failed = nullptr;
    // The loop runs on after the first empty entry, so that filled ones further down turn blue
    // again.
    for (const Entry& entry : entries_) {
        if (!entry.control)
            continue;
        const bool empty = isEmpty(entry.control);
        if (!empty)
            paint(entry.label, Qt::blue);
        else if (!failed)
            failed = &entry;
    }
    if (!failed)
        return true;
    paint(failed->label, Qt::red);
    // The pages come forward before the focus is set, as a control on a hidden page cannot hold
    // it.
    showPagesOf(failed->control);
    failed->control->setFocus();
    Messages::information(failed->message.isEmpty() ? defaultMessage(failed->caption)
                                                    : failed->message);
    return false;
}

} // namespace fire
