#pragma once

#include <QString>
#include <QStringList>

namespace fire {

// Starts a program an installation supplies beside this one (export, backup, street names,
// ...), found by its path under the program folder. Arguments go to it as a list, never
// through a shell; the program runs on its own and is not waited for.
class CompanionProgram {
public:
    // "Export/Pellinor": the file under ProgramFolder().
    static QString PathOf(const QString& relativePath);
    // Starts it; when the file is missing or does not start, the user is told which file,
    // and the answer is false.
    static bool Start(const QString& relativePath, const QStringList& arguments = {});
};

} // namespace fire
