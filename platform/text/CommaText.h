#pragma once

#include <QString>
#include <QStringList>

namespace fire {

// The old string lists' comma text, which stored lists (the preference list) are kept in.
// Writing: entries joined by commas; an entry holding a control character, a blank, a comma
// or a double quote is put in double quotes with inner quotes doubled; any other entry, the
// empty one too, is written as it is.
QString toCommaText(const QStringList& entries);

// Reading: a quoted entry runs to its closing quote (doubled quotes become one); an
// unquoted one ends at a blank, a control character or a comma; blanks between entries are
// skipped; a text ending in a comma yields a final empty entry.
QStringList fromCommaText(const QString& text);

} // namespace fire
