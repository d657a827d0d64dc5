#pragma once

#include <functional>
#include <QString>

namespace fire {

class StoredProc;

// What every find-or-create lookup shares: the database it runs on and the reason of its
// last failure. A failure of the database (a value its procedure refuses, a lost
// connection) raises a DatabaseError with the reason, so that no caller goes on as if the
// row were found; the Boolean result answers False only for nothing to look up (a lookup's
// own rule, a cancelled question), with the reason in LastError. No lookup shows a box of
// its own for a failure.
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
    // outputs. A failure sets LastError and raises it as a DatabaseError; a value too long
    // for its parameter is named in the reason.
    void RunProcedure(const QString& procedure, const std::function<void(StoredProc&)>& fill,
                      const std::function<void(StoredProc&)>& read);
};

// A lookup that answers the key of a shared row in ID. A failed run leaves ID 0, so that a
// caller cannot link a record to the row of an earlier run.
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
