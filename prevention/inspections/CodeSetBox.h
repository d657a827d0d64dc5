#pragma once

class QComboBox;

namespace fire {

class DataSet;

// A box listing code sets: each set's description, with its code as the entry's data.
class CodeSetBox {
public:
    // Lists the rows of an open code-set dataset (CODE, DESCRIPTION) in their order.
    static void fill(QComboBox* box, DataSet& sets);
};

} // namespace fire
