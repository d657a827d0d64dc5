#pragma once

#include "platform/data/ColumnRange.h"
#include "platform/data/NumberText.h"

#include <optional>
#include <QString>

class QLineEdit;

namespace fire {

class Field;

// A number box takes every key typed: what it cannot hold (a decimal mark in a whole number,
// a decimal comma, a group separator, a second sign, a value outside its range) is refused
// whole, by the box's name, when the box is left or its window's OK is pressed, and the box
// keeps the text for correcting; no key is dropped while the rest of the text is kept.
// Numbers are typed in the one form the system reads whatever the locale (NumberText).
//
// A box bound to a number column has the column's rule from its field. A box of no field, or
// one whose window holds it to less than its column takes, is given its rule here.
class NumberKeys {
public:
    // What a number box holds.
    struct Rule {
        int decimals = 0; // NumberText::AnyDecimals for any
        std::optional<ColumnRange> range;

        // Digits only: a whole number of no sign, from 0 up to last when one is given.
        static Rule digits(std::optional<double> last = std::nullopt)
        {
            return {0, ColumnRange{0, last}};
        }
    };

    // Holds the box to the rule from now on, also when it is bound later: a bound box refuses
    // the text when it writes it (LineEditLink), before its field sees it, and then holds to
    // its column's rule too; a box of no field refuses it when it is left (LeaveRefusal).
    static void keep(QLineEdit* box, Rule rule);
    // The rule a box is held to; none for a box never given one.
    static std::optional<Rule> ruleOf(const QLineEdit* box);
    // The refusal of a typed text under the rule, naming the box by its caption; empty when
    // the text is taken (an empty text is: it means none).
    static QString refusal(const QString& text, const Rule& rule, const QString& caption);
    // The field holds a number (whole, fixed-point or floating).
    static bool isNumber(const Field& field);
};

} // namespace fire
