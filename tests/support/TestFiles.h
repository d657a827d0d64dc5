#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

namespace fire::test {

// Whole files read and written by tests.
class TestFiles {
public:
    // The file's bytes; empty when it cannot be read.
    static QByteArray read(const QString& path);
    // Replaces the file's content; fails the running test when the file cannot be written.
    static void write(const QString& path, const QByteArray& bytes);
    // The checkout the tests were built from (its Help folder, its sources).
    static QDir checkout();
};

} // namespace fire::test
