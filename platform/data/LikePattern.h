#pragma once

#include <QString>

namespace fire {

// A text typed by a user, as the parameter of a LIKE condition in which it matches itself:
// '%' and '_' are no wildcards, '\' escapes them. The condition casts the parameter to a
// text long enough for the escaped pattern of the longest text the search box takes (its
// column's size), so the parameter is not held to the column's own size.
class LikePattern {
public:
    // "<column> LIKE CAST(:<param> AS VARCHAR(n)) ESCAPE '\'", n fitting a pattern of a
    // typed text of up to maxTyped characters.
    static QString condition(const QString& column, const QString& param, int maxTyped);
    // The same whatever the case of the column's value and of the typed text: both sides in
    // capitals, so that an index computed by UPPER(<column>) can serve a fixed beginning.
    static QString conditionAnyCase(const QString& column, const QString& param, int maxTyped);
    // "UPPER(<column>) STARTING WITH UPPER(CAST(:<param> AS VARCHAR(n)))": values that begin
    // with the typed text whatever the case of either (the text matches itself, no
    // wildcards), served by an index computed by UPPER(<column>).
    static QString beginsWithAnyCase(const QString& column, const QString& param, int maxTyped);

    // The typed text with '\', '%' and '_' escaped.
    static QString escaped(const QString& typed);
    // Values that begin with the typed text.
    static QString beginsWith(const QString& typed);
    // Values that hold the typed text anywhere.
    static QString contains(const QString& typed);

    // The longest pattern beginsWith or contains makes of a text of maxTyped characters.
    static int patternLength(int maxTyped);
};

} // namespace fire
