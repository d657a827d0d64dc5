#pragma once

class QWidget;

namespace fire {

class DataSet;
class RecordAsRead;

// What the station duty windows do with one crew or duty row: edit it in its dialog (key 0
// adds one) and answer the key of the row to stand on, or remove it without a question.
class DutyRowActions {
public:
    static int editCrew(QWidget* parent, int dutyRosterId, int crewId);
    // dutiesShown: the duties of the duty roster as the lists read them.
    static void removeCrew(int dutyRosterId, int crewId, RecordAsRead& dutiesShown);
    // presetPerson: every duty added is his (0 for anybody).
    static int editDuty(QWidget* parent, int dutyRosterId, int dutyId, int presetPerson);
    // dutiesShown: the duties of the duty roster as the list read them.
    static void removeDuty(int dutyRosterId, int dutyId, RecordAsRead& dutiesShown);
    // Reads the list again and stands on the row of the key (the first row when it is gone).
    static void reread(DataSet& list, const char* keyField, int key);
    // The key of the list's current row, 0 when it has none.
    static int current(const DataSet& list, const char* keyField);
};

} // namespace fire
