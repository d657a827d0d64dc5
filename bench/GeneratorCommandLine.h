#pragma once

#include <optional>
#include <QStringList>

namespace fire::bench {

// The command line of a generator, its own options already taken from it: --help (or -h)
// prints the usage and ends the run with 0; an option it does not know, or fewer arguments
// than it needs, prints the usage as an error and ends the run with 2. Nothing is made in
// either case.
class GeneratorCommandLine {
public:
    // The exit status when the run ends here; nothing when it goes on. args[0] is the
    // program; needed counts the arguments after it.
    static std::optional<int> ends(const QStringList& args, int needed, const char* usage);
};

} // namespace fire::bench
