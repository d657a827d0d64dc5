#pragma once

#include <initializer_list>

class QObject;

namespace fire {

class Query;
class TdmInvestigation;

// One user action's save over several queries of an investigation: each query in edit is
// posted first (its lookups run there and may refuse it), then every pending change is
// written in one transaction, a new investigation's key row first and the queries in the
// order given. On failure nothing is written and every change stays pending.
class InvRowsWriter {
public:
    static void Save(const QObject* module, std::initializer_list<Query*> queries);
    // The investigation module a sub-module belongs to: its owner, else the program's one.
    static TdmInvestigation* OwnerOf(const QObject* module);

    // The row steps every sub-module takes: edit the current row unless it is in edit;
    // delete it in the cache (a row not posted yet is dropped); whether it is in edit or
    // insert; close and reopen each query that is open, so that new codes appear.
    static void Edit(Query& query);
    static void Remove(Query& query);
    static bool Editing(const Query& query);
    static void ReopenOpen(std::initializer_list<Query*> queries);
    // In the apply of a person's delete: the remark texts of a person involved (personId)
    // or of a working person (invPersNo), which carry no key back to the person.
    static void DeletePersonTexts(int investigationId, int personId, int invPersNo);
};

} // namespace fire
