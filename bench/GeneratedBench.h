#pragma once

#include <functional>
#include <QStringList>

namespace fire::bench {

class IncidentGenerator;

// The frame of a benchmark over a database of generated incidents: the file named first on
// the command line is made and filled on first use (the second argument, when given, is the
// number of incidents) and reused later; the body then runs on it. Database errors end the
// run with their message.
struct GeneratedBench {
    const char* program;
    int incidents;
    unsigned seed;
    std::function<void(IncidentGenerator&)> configure;

    // The body answers the exit status; args are the program's arguments.
    int run(int argc, char** argv, const std::function<int(const QStringList& args)>& body) const;
};

} // namespace fire::bench
