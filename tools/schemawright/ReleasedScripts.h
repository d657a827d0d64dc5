#pragma once

#include <QHash>
#include <QString>

namespace fire {

// The update scripts of the released versions, each by the SHA-256 of its text as it was
// released: the lines "<sha256>  <script>" of released.sha256, which lies beside the scripts.
// A released script never changes; one that differs is not the release's.
class ReleasedScripts {
public:
    static constexpr const char* fileName = "released.sha256";

    // Throws std::runtime_error when the file cannot be read or a line is not a hash and a
    // name.
    static ReleasedScripts load(const QString& path);
    static ReleasedScripts parse(const QString& text);

    bool holds(const QString& script) const { return sha256_.contains(script); }
    // The released hash of the script, empty when it is not a released one.
    QString sha256(const QString& script) const { return sha256_.value(script); }

    // The SHA-256 of the file's bytes in hexadecimal; throws std::runtime_error when it
    // cannot be read.
    static QString sha256Of(const QString& path);

private:
    QHash<QString, QString> sha256_;
};

} // namespace fire
