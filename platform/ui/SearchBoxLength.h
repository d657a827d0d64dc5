#pragma once

#include <QString>

class QLineEdit;

namespace fire {

class Field;

// A search box takes no more than the column it searches holds: a longer text could match
// nothing, and the engine would refuse it as its parameter.
class SearchBoxLength {
public:
    // What a line edit takes when nobody limits it.
    static constexpr int Unlimited = 32767;

    // The column of a table or view; shorter: a window's own, shorter limit (0 for none).
    static void fit(QLineEdit* box, const QString& databaseName, const QString& relation,
                    const QString& column, int shorter = 0);
    // The column of a dataset's field.
    static void fit(QLineEdit* box, const Field& field, int shorter = 0);
    // The length itself, when known (0 leaves the box as it is).
    static void fit(QLineEdit* box, int length, int shorter = 0);
};

} // namespace fire
