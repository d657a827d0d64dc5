/*
 * Refills a combo box from a code-set dataset, dropping earlier entries and leaving the dataset at
 * its end.
 */
#include "prevention/inspections/CodeSetBox.h"

#include "platform/data/DataSet.h"
#include "platform/data/DataSetHelpers.h"

#include <QComboBox>

namespace fire {

void CodeSetBox::fill(QComboBox* box, DataSet& sets)
{
    box->clear();
    for (sets.first(); !sets.eof(); sets.next())
        box->addItem(trimmedText(sets, "DESCRIPTION"), trimmedText(sets, "CODE"));
}

} // namespace fire
