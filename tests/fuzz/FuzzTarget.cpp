/*
 * Bridges the fuzzer's C entry point to a harness's fuzzOneInput, with helpers the harness may
 * call.
 */
#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <QApplication>

void fuzzFault(const char* what)
{
    std::fprintf(stderr, "fuzz fault: %s\n", what);
    std::abort();
}

void fuzzNeedsApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, since QApplication refers to argc and argv while it lives.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Not copied: the array refers to the caller's buffer.
    return fuzzOneInput(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
}
