#pragma once

#include "personnel/training/TrainingSearchCriteria.h"

#include <QString>

class QWidget;

namespace fire {

// Runs the "Training Search Dialog" for a form type and hands back the course chosen.
class TTrainingSearchForm {
public:
    QString FormType;
    QString Process;
    // The COURSEID chosen; 0 for none.
    int Id = 0;
    // The criteria and selection type of the last search, handed back to the next.
    TrainingSearchCriteria LastSearch;
    int LastBtnPos = 0;

    // True when the dialog closed with a double click (Id may still be 0: nothing selected).
    // Makes the training module when none is there, and frees it again.
    bool Execute(QWidget* parent = nullptr);
};

} // namespace fire
