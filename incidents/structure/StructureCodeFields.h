#pragma once

#include <initializer_list>

class QComboBox;
class QLineEdit;
class QToolButton;
class QWidget;

namespace fire {

class DataSource;
class Query;
class TCodeHandler;

// A coded column of the structure row as its windows show it: a code edit, the list of the
// code's descriptions and a code button for the list's heading title.
struct StructureCodeField {
    QLineEdit* edit;
    QComboBox* list;
    QToolButton* button;
    const char* column;
    Query* codes;
    const char* title;
};

class StructureCodeFields {
public:
    // Binds each edit and list to its column of the source's row; each button picks from its
    // heading and writes a non-empty code into the column, the row put into edit first.
    static void bind(std::initializer_list<StructureCodeField> fields, DataSource* source,
                     TCodeHandler& codes, QWidget* context);
};

} // namespace fire
