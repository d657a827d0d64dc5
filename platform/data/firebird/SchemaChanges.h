#pragma once

#include <functional>
#include <QString>

namespace fire::fb {

// Whether a statement may change the schema, read from its first word (CREATE, ALTER, DROP,
// RECREATE, or EXECUTE other than EXECUTE PROCEDURE), and who is told when one runs: what is
// kept prepared or read from the system tables lets go of it, before the change and again
// after it.
class SchemaChanges {
public:
    static bool may(const QString& sql);

    using Listener = std::function<void()>;
    // Listeners stay for the rest of the process.
    static void listen(Listener listener);
    static void tell();
};

} // namespace fire::fb
