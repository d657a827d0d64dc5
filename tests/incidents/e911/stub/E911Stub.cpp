// A stand-in for an installation's E911 library: it records the hand-off file it finds in
// its current folder (content and mode) and that folder, and answers the record id it is
// told to.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

extern "C" __attribute__((visibility("default"))) int ExecE911()
{
    std::ifstream in("QZNdata.txt", std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    struct stat status {};
    const bool present = stat("QZNdata.txt", &status) == 0;
    char folder[4096] = {};
    if (getcwd(folder, sizeof folder) == nullptr)
        folder[0] = '\0';
    if (const char* log = std::getenv("FIRE_E911_STUB_LOG")) {
        std::ofstream out(log, std::ios::binary);
        out << "content=" << content.str() << "mode=" << std::oct
            << (present ? (status.st_mode & 0777) : 0) << "\nfolder=" << folder << "\n";
    }
    const char* id = std::getenv("FIRE_E911_STUB_ID");
    return id ? std::atoi(id) : 0;
}
