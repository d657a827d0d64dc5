#include "platform/ui/NumberKeys.h"

#include "platform/data/Field.h"
#include "platform/ui/AcceptButtons.h"
#include "platform/ui/ControlCaption.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/LeaveHook.h"
#include "platform/ui/LeaveRefusal.h"

#include <QLineEdit>

namespace fire {

bool NumberKeys::isNumber(const Field& field)
{
    switch (field.dataType) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
    case FieldType::Float:
    case FieldType::Double:
    case FieldType::Numeric:
        return true;
    default:
        return false;
    }
}

QString NumberKeys::refusal(const QString& text, const Rule& rule, const QString& caption)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    if (!NumberText::fits(typed, rule.decimals))
        return Field::notValid(typed, caption);
    if (rule.range && rule.range->refuses(typed))
        return rule.range->refusal(caption, typed);
    return {};
}

namespace {

// The rule as the box keeps it.
constexpr char decimalsProperty[] = "numberDecimals";
constexpr char minimumProperty[] = "numberMinimum";
constexpr char maximumProperty[] = "numberMaximum";
// The user has typed into the box.
constexpr char typedProperty[] = "numberTyped";

} // namespace

std::optional<NumberKeys::Rule> NumberKeys::ruleOf(const QLineEdit* box)
{
    const QVariant decimals = box->property(decimalsProperty);
    if (!decimals.isValid())
        return std::nullopt;
    Rule rule{decimals.toInt(), std::nullopt};
    if (const QVariant minimum = box->property(minimumProperty); minimum.isValid()) {
        const QVariant maximum = box->property(maximumProperty);
        rule.range =
            ColumnRange{minimum.toDouble(),
                        maximum.isValid() ? std::optional(maximum.toDouble()) : std::nullopt};
    }
    return rule;
}

void NumberKeys::keep(QLineEdit* box, Rule rule)
{
    box->setProperty(decimalsProperty, rule.decimals);
    if (rule.range) {
        box->setProperty(minimumProperty, rule.range->minimum);
        if (rule.range->maximum)
            box->setProperty(maximumProperty, *rule.range->maximum);
    }
    // What the window shows in the box is its own; what the user typed there is checked.
    QObject::connect(box, &QLineEdit::textEdited, box,
                     [box] { box->setProperty(typedProperty, true); });
    LeaveRefusal::watch(box, [box, rule]() -> QString {
        // A bound box refuses the text itself, when it writes it.
        if (FieldLink::of(box) || !box->property(typedProperty).toBool())
            return {};
        return refusal(box->text(), rule, ControlCaption::of(box));
    });
    // The window's OK takes the box's text first; a box made before its window is known
    // watches the window once it is entered.
    AcceptButtons::watch(box->window());
    QObject::connect(LeaveHook::of(box), &LeaveHook::entered, box,
                     [box] { AcceptButtons::watch(box->window()); });
}

} // namespace fire
