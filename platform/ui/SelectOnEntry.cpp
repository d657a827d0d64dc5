/*
 * Selects the text of a box when the focus enters it by Tab or mouse, from a filter on the whole
 * application. Entry by Tab selects as soon as the current event is done. Entry by mouse is only
 * noted in clickedIn_ at FocusIn and selected at the button's release. The filter answers false
 * throughout, so the boxes get their events as usual.
 */
#include "platform/ui/SelectOnEntry.h"

#include "platform/ui/ApplicationFilter.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace fire {

namespace {

SelectOnEntry* installedSelection = nullptr;

bool isInside(const QWidget* widget, const QWidget* box)
{
    // The mouse may hit the line inside a combo or spin box while the box around it took the
    // focus.
    return widget && box && (widget == box || box->isAncestorOf(widget));
}

void selectWhole(QLineEdit* line)
{
    // A selection already there, such as a part dragged over, is kept.
    if (line && !line->hasSelectedText() && !line->text().isEmpty())
        line->selectAll();
}

} // namespace

void SelectOnEntry::install()
{
    installApplicationFilter(installedSelection, [] { return new SelectOnEntry; });
}

QLineEdit* SelectOnEntry::lineOf(QWidget* box)
{
    // QDateTimeEdit is a QAbstractSpinBox too, so it must be ruled out before that test.
    if (!box || qobject_cast<QDateTimeEdit*>(box))
        return nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line;
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox*>(box))
        return box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

bool SelectOnEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn: {
        QLineEdit* line = lineOf(widget);
        if (!line)
            break;
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::MouseFocusReason:
            clickedIn_ = widget;
            break;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason: {
            // After the box's own entry, which leaves a box with an input mask unselected.
            const QPointer<QLineEdit> entered(line);
            // The line is the timer's context, so the call is dropped if the line is destroyed;
            // the focus may also have moved on by then.
            QTimer::singleShot(0, line, [entered] {
                if (entered && entered->hasFocus())
                    selectWhole(entered);
            });
            break;
        }
        default:
            break;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        // The entering press follows its FocusIn and lies inside the box, so it keeps the note; a
        // press elsewhere drops it.
        if (!isInside(widget, clickedIn_))
            clickedIn_ = nullptr;
        break;
    case QEvent::MouseButtonRelease:
        // The press placed the cursor; the release of the click that entered selects.
        if (isInside(widget, clickedIn_)) {
            selectWhole(lineOf(clickedIn_));
            clickedIn_ = nullptr;
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace fire
