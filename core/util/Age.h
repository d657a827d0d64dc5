#pragma once

#include <optional>
#include <QDate>

namespace fire {

// A person's age as the incident forms record it: completed years, or completed months for
// a child under one year.
struct Age {
    enum class Unit { Years, Months };

    int value = 0;
    Unit unit = Unit::Years;

    // The age on the day (today when the day is null) of someone born on birth. Nothing
    // without a birth date or for a birth after the day. Born on 29 February, a year is
    // completed on 28 February of a common year.
    static std::optional<Age> on(const QDate& birth, const QDate& day = {});

    bool operator==(const Age&) const = default;
};

} // namespace fire
