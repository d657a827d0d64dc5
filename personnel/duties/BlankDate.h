#pragma once

#include <QDate>

class QDateEdit;

namespace fire {

// A date picker of a station duty window that is not bound to a field: blank stands for no
// date, and what is typed is read as in the bound pickers.
class BlankDate {
public:
    static void prepare(QDateEdit* edit);
    // Takes a typed text first; a null date when the picker is blank.
    static QDate read(QDateEdit* edit);
    // A null date shows blank.
    static void show(QDateEdit* edit, QDate day);
};

} // namespace fire
