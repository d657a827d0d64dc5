#pragma once

#include <QString>

class QComboBox;

namespace fire {

class DataSet;

// The transfer reasons of the member dialogs: descriptions shown, codes kept. A closed list
// is empty and disabled.
class RosterReasonList {
public:
    // Fills the box from the reasons and selects the code (none when it is not among them).
    static void open(QComboBox* box, const DataSet& reasons, const QString& selected);
    static void close(QComboBox* box);
    // The code of the selected reason; empty when none.
    static QString code(const QComboBox* box);
};

} // namespace fire
