#pragma once

#include <initializer_list>

class QObject;
class QToolButton;

namespace fire {

class DataSet;

// The "Edit Codes" buttons of the investigation frames: each opens the investigation's code
// picker for its code-list title and writes a picked code into its column, the row put in
// edit first. Closing the picker without a choice leaves the column as it was.
class InvestigationCodeButtons {
public:
    struct Button {
        QToolButton* button;
        const char* title;
        const char* column;
    };
    static void connect(QObject* context, DataSet& row, std::initializer_list<Button> buttons);
};

} // namespace fire
