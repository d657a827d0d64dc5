#pragma once

#include <QString>

namespace fire {

class Query;

// A code button of the personnel windows: the searchable code editor for the list's title,
// then the list read again so that new or changed codes show. Answers the code chosen with
// OK; empty otherwise.
QString EditCodeList(const char* title, Query& list);

} // namespace fire
