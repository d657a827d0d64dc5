/*
 * Collects test classes by name while static objects are constructed, then runs one of them in
 * this process or all of them in turn, each in a child that executes this same program with the
 * class name as argument. A class run through checked also fails when undeclared records were
 * read.
 */
#include "TestRegistry.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/data/RecordKind.h"
#include "tests/support/UnexpectedBoxes.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fire::test {

namespace {

// Being local to the function, the map is created on first use, so Entry objects in other source
// files can register before main whatever their construction order.
std::map<std::string, TestRegistry::Run>& entries()
{
    static std::map<std::string, TestRegistry::Run> registered;
    return registered;
}

// Runs one class in a child process, so each class gets a fresh application as under CTest.
int runInChild(char* program, const std::string& name)
{
    const pid_t child = fork();
    if (child < 0)
        return 1;
    if (child == 0) {
        std::vector<char*> args{program, const_cast<char*>(name.c_str()), nullptr};
        execv("/proc/self/exe", args.data());
        // Reached only when execv fails; _exit ends the child without running the exit handlers it
        // inherited from the parent.
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0)
        return 1;
    // A crash counts as a failure too: a child killed by signal 11 gives 128 + 11 = 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool undeclaredAllowed = false;

} // namespace

int TestRegistry::checked(int result)
{
    if (undeclaredAllowed)
        return result;
    const QStringList undeclared = RecordKind::undeclared();
    for (const QString& description : undeclared)
        std::fprintf(stderr, "FAIL: a record was read that no RecordKind declares: %s\n",
                     qPrintable(description));
    // A failing result is kept, so 3 stays 3, while 0 becomes 1 when a record was undeclared.
    return undeclared.isEmpty() ? result : (result != 0 ? result : 1);
}

void TestRegistry::allowUndeclaredRecords()
{
    undeclaredAllowed = true;
}

TestRegistry::Entry::Entry(const char* name, Run run)
{
    entries()[name] = run;
}

int TestRegistry::main(int argc, char** argv)
{
    fire::PasswordHash::useLeastCost();
    // No test waits for a box nobody answers.
    UnexpectedBoxes::install();
    if (argc >= 2) {
        const auto found = entries().find(argv[1]);
        if (found != entries().end()) {
            // The class name is ours; QtTest sees the program name and what follows it.
            argv[1] = argv[0];
            // For "prog ClassName -v2" the class receives two arguments, "prog -v2".
            return found->second(argc - 1, argv + 1);
        }
        if (std::strcmp(argv[1], "--list") != 0) {
            std::fprintf(stderr, "No test class %s here.\n", argv[1]);
            return 2;
        }
        for (const auto& entry : entries())
            std::printf("%s\n", entry.first.c_str());
        return 0;
    }
    int failed = 0;
    for (const auto& entry : entries())
        if (runInChild(argv[0], entry.first) != 0)
            ++failed;
    return failed == 0 ? 0 : 1;
}

} // namespace fire::test

int main(int argc, char** argv)
{
    return fire::test::TestRegistry::main(argc, argv);
}
