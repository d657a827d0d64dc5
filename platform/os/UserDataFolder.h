#pragma once

#include <QString>

namespace fire {

// The user's own data folder: the files the program writes for the user (the custom
// dictionary, the audit reports). The program's folder is not writable here.
class UserDataFolder {
public:
    // The folder's path, whether or not it exists yet.
    static QString path();
    // The path of a folder inside it ("IncidentErrors", "a/b"), created with its parents
    // when missing; empty when it cannot be made. Every folder made here, the data folder
    // itself too, is its owner's only (0700): the reports name people and incidents.
    static QString ensureSubfolder(const QString& name);
};

} // namespace fire
