#pragma once

#include <QString>

class QWidget;

namespace fire {

// The E911 search: runs "E911 Search Dialog" and hands back the id of the record chosen.
// The last selection type and statement survive from one run of the same component to the
// next.
class TE911SearchForm {
public:
    // "I" (E911 records); empty is taken as "I".
    QString FormType;
    // "V" when a record was chosen.
    QString Process;
    // The chosen record's ID; 0 after a cancelled search.
    int IncidentId = 0;
    // The statement of the last search, for information only.
    QString LastSearch;
    int SelectionType = 0;
    QWidget* Owner = nullptr;

    bool Execute();
};

} // namespace fire
