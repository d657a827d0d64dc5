#pragma once

#include "platform/ui/LookupComboLink.h"

#include <functional>
#include <initializer_list>

class QComboBox;
class QLineEdit;
class QObject;
class QToolButton;

namespace fire {

class DataSet;
class DataSource;
class TCodeHandler;

// The coded fields of a module window: a code edit and a list of the code list's
// descriptions bound to one column, and the code buttons beside them.
//
//     CodedFields::bind({{ui->dbeHeatSource, ui->dblcHeatSource, &dm.dsFire, "HEATSOURCE",
//                         &dmFireCodes->tqFCHeatSource}});
//     CodedFields::connect(this, [this] { return codeHandler_.get(); },
//                          {{ui->sbHeatSource, "HEAT SOURCE", &dm.tqFire, "HEATSOURCE"}});
class CodedFields {
public:
    struct Coded {
        QLineEdit* edit;
        QComboBox* list;
        DataSource* source;
        const char* column;
        DataSet* codes;
    };
    struct Button {
        QToolButton* button;
        // The heading of the code list.
        const char* title;
        // Where a picked code goes; null for a button that only shows the list.
        DataSet* dataSet;
        const char* column;
    };

    // The codes (CODE) with their descriptions (DESCRIPTION), as a list box shows them.
    static LookupList codeList(DataSet& codes);
    // Binds each edit to its column, and its list to the column through the code list.
    static void bind(std::initializer_list<Coded> fields);
    // Each button shows the list of its heading through the window's code handler; a
    // non-empty code goes into the button's column, its dataset opened and put into edit
    // first. mayWrite, when given, is asked before a button with a column shows its list.
    static void connect(QObject* context, const std::function<TCodeHandler*()>& handler,
                        std::initializer_list<Button> buttons,
                        const std::function<bool()>& mayWrite = {});
};

} // namespace fire
