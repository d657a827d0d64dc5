#pragma once

#include <array>
#include <QList>
#include <QVariant>

namespace fire {

// The criteria of a training search, one list of alternatives per kind, kept as the values
// the user gave: a search is handed back to the dialog as these lists and built into a
// statement anew, so no condition text is ever kept.
struct TrainingSearchCriteria {
    // The selection types, in the order of the dialog's list.
    enum Kind {
        CourseDate,
        Shift,
        TrainingType,
        TrainingCategory,
        Location,
        OldCourseId,
        Company,
        OutsideTrainer,
        Subject,
        PersonnelNumber,
        KindCount
    };
    // One alternative: a date range (value the first day, until the last), a code or text,
    // or a PERSONNEL.ID.
    struct Entry {
        QVariant value;
        QVariant until;
        bool operator==(const Entry&) const = default;
    };

    std::array<QList<Entry>, KindCount> lists;

    // Adds the entry unless its list already holds it; true when it was added.
    bool add(Kind kind, const Entry& entry)
    {
        QList<Entry>& list = lists[static_cast<size_t>(kind)];
        if (list.contains(entry))
            return false;
        list << entry;
        return true;
    }
    const QList<Entry>& of(Kind kind) const { return lists[static_cast<size_t>(kind)]; }
    bool isEmpty() const
    {
        for (const QList<Entry>& list : lists)
            if (!list.isEmpty())
                return false;
        return true;
    }
    void clear() { *this = TrainingSearchCriteria(); }
    bool operator==(const TrainingSearchCriteria&) const = default;
};

} // namespace fire
