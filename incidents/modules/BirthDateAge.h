#pragma once

#include <QDate>

namespace fire {

class DataSet;

// The age a person's date of birth gives on the incident's day (the alarm's, today without
// one), written into the row's age and in-months columns: months for a child under one
// year; without an in-months column, whole years (0 for a child under one). A patient,
// casualty or victim window calls it when the focus leaves the date of birth.
class BirthDateAge {
public:
    // True when the date gave an age the age edit is to keep (above 0); false when there is
    // none (no date, or a birth after the day) and the edit stays open.
    static bool Apply(DataSet& row, const char* birth, const char* age, const char* months,
                      const QDate& day);
};

} // namespace fire
