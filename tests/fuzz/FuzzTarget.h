#pragma once

#include <cstddef>
#include <cstdint>
#include <QByteArray>

// One reader of outside files driven by arbitrary bytes. Each harness defines
// fuzzOneInput; built with libFuzzer (scripts/fuzz) the fuzzer calls it, in the normal build
// FuzzReplay runs it over the harness's seed and regression inputs, so an input that once
// failed keeps being tried. A harness reports a broken rule with fuzzFault, which aborts.
int fuzzOneInput(const QByteArray& bytes);

[[noreturn]] void fuzzFault(const char* what);

// A QApplication on the offscreen platform, for readers that build widgets or scenes.
void fuzzNeedsApplication();
