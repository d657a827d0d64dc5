#pragma once

#include <QList>
#include <QString>

namespace fire {

// One script of a release and the version the database is at once it has run.
struct UpdateStep {
    QString script;
    QString nextVersion;
};

// The releases an update knows, in release order: lines "<version>=<script>", the last
// one "<version>=Current". A database at a line's version is brought up by that line's
// script to the next line's version.
class VersionList {
public:
    static constexpr const char* fileName = "versions.txt";
    static constexpr const char* currentMark = "Current";

    // Blank lines and lines starting with "#" are skipped.
    static VersionList parse(const QString& text);
    // Throws std::runtime_error when the file cannot be read.
    static VersionList load(const QString& path);

    // The version of the "Current" line; empty when the list has none.
    QString current() const;
    bool holds(const QString& version) const;
    // The scripts that bring a database at version up to the current one, in order.
    QList<UpdateStep> stepsFrom(const QString& version) const;

private:
    struct Line {
        QString version;
        QString script;
    };
    QList<Line> lines_;
};

} // namespace fire
