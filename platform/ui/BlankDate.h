#pragma once

#include <QDate>

class QDateEdit;

namespace fire {

// A date picker not bound to a field where blank stands for no date (a search's criteria, a
// duty day still to choose): what is typed is read as in the bound pickers (TypedDateReader).
class BlankDate {
public:
    // Blank to begin with.
    static void prepare(QDateEdit* edit);
    // Takes a typed text first, raising the refusal when it cannot be read; a null date when
    // the picker is blank.
    static QDate read(QDateEdit* edit);
    // A null date shows blank.
    static void show(QDateEdit* edit, QDate day);
};

} // namespace fire
