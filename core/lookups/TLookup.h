#pragma once

#include <functional>
#include <QString>

namespace fire {

class StoredProc;

// What every find-or-create lookup shares: the database it runs on and the reason of its
// last failure. Lookups report failure through their Boolean result and LastError, never
// with a message box; only a missing database name raises.
class TLookup {
public:
    QString DataBaseName;
    // Why the last Execute answered False; empty after a success.
    QString LastError;

    // Texts go trimmed, so that blanks around a value neither make another row nor overflow
    // the column; the procedures trim again for callers of their own.
    static void SetText(StoredProc& proc, const char* name, const QString& value);
    static void SetTextOrNull(StoredProc& proc, const char* name, const QString& value);
    static void SetNumber(StoredProc& proc, const char* name, int value);

protected:
    // Raises "Missing DatabaseName" when DataBaseName is empty.
    void RequireDatabaseName() const;
    // Prepares the procedure, lets fill set its inputs, runs it and lets read take its
    // outputs. Any failure answers False with LastError set; a value too long for its
    // parameter is named in LastError.
    bool RunProcedure(const QString& procedure, const std::function<void(StoredProc&)>& fill,
                      const std::function<void(StoredProc&)>& read);
};

// A lookup that answers the key of a shared row in ID. A failed run leaves ID 0, so that a
// caller ignoring the result cannot link a record to the row of an earlier run.
class TKeyLookup : public TLookup {
public:
    int ID = 0;

protected:
    bool FindKey(const QString& procedure, const std::function<void(StoredProc&)>& fill);
    bool Fail(const QString& reason);
};

// A type row found by its description.
class TDescriptionLookup : public TKeyLookup {
public:
    QString Description;

protected:
    bool FindDescription(const QString& procedure);
};

} // namespace fire
