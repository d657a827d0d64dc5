/*
 * Limits a line edit to the length of a column or field; the overloads that look the length up end
 * in the one that takes it as a number.
 */
#include "platform/ui/SearchBoxLength.h"

#include "platform/data/ColumnLength.h"
#include "platform/data/Field.h"

#include <algorithm>
#include <QLineEdit>

namespace fire {

void SearchBoxLength::fit(QLineEdit* box, const QString& databaseName, const QString& relation,
                          const QString& column, int shorter)
{
    fit(box, ColumnLength::of(databaseName, relation, column), shorter);
}

void SearchBoxLength::fit(QLineEdit* box, const Field& field, int shorter)
{
    fit(box, field.textLength(), shorter);
}

void SearchBoxLength::fit(QLineEdit* box, int length, int shorter)
{
    // A column of 40 with a shorter limit of 10 gives 10, and so does an unknown length of 0.
    if (shorter > 0)
        length = length > 0 ? std::min(length, shorter) : shorter;
    if (length > 0)
        box->setMaxLength(length);
}

} // namespace fire
