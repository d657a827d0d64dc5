#pragma once

#include <QString>

namespace fire {

// The heading a grid gives a column that was given no display label: the column's name in
// words, each capitalised ("MOVED_FROM" reads "Moved From").
QString columnCaption(const QString& columnName);

} // namespace fire
