#pragma once

#include <QStringList>

class QWidget;

namespace fire::test {

// Answers the multi-code picker like a user: marks the left-list items of the codes and
// moves them to the right list.
void includeCodes(QWidget* picker, const QStringList& codes);

} // namespace fire::test
