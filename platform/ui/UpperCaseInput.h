#pragma once

class QLineEdit;

namespace fire {

// Boxes that hold upper case only, as codes, ids and departments are stored: what the user
// types is turned into capitals as it is typed, the cursor staying where it was.
class UpperCaseInput {
public:
    static void keep(QLineEdit* edit);
};

} // namespace fire
