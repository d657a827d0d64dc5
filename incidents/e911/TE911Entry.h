#pragma once

#include "incidents/handler/IncidentWindowHost.h"

#include <functional>
#include <memory>
#include <QString>

class QObject;
class QWidget;

namespace fire {

class TdmNewFireAdmin;

// The main window's E911 action: a dispatch record is picked, and the incident made from it
// is opened through the incident handler (process "Z"). The legacy site picks it in this
// program's maintenance window; any other site calls the E911 library its installation
// supplies, and without one uses the maintenance window as well, so that the records this
// program keeps stay reachable everywhere.
class TE911Entry {
public:
    // The SYSTEM_ID of the legacy site unless the installation's setting names another.
    static const QString LegacySiteText;
    static constexpr const char* registryKey = "SOFTWARE\\Orvane\\Tessaly";
    static constexpr const char* legacySiteValue = "E911LegacySite";
    // The library under the program folder, and its entry: no arguments, the id of the
    // record it imported or chose (0: none).
    static constexpr const char* libraryPath = "E911/Dispek.so";
    static constexpr const char* libraryEntry = "ExecE911";
    // The hand-off file the library reads from its current folder.
    static constexpr const char* permissionsFile = "QZNdata.txt";
    // The private folder, under the user's data folder, where the hand-off file is written.
    static constexpr const char* permissionsFolder = "E911";

    // Makes the incident window the handler drives; without it the incident cannot be shown
    // yet and the user is told so.
    std::function<std::unique_ptr<IncidentWindowHost>(QWidget* owner)> MakeIncidentWindow;

    void Execute(QWidget* owner);

    static QString LegacySite();
    static bool IsLegacyE911Site(TdmNewFireAdmin& dm);
    static QString LibraryFile();
    // The maintenance window; true when it closed with Edit, the key of the incident shown.
    static bool RunLegacyE911(QObject* owner, QString& incidentNo, QString& exposure,
                              QString& fdid);
    // Calls the installed library with the user's permissions handed over; true with the key
    // of the incident made from the record it answers. A library that does not load, or
    // lacks its entry, ends the action silently.
    static bool RunE911Library(TdmNewFireAdmin& dm, int userId, QString& incidentNo,
                               QString& exposure, QString& fdid);
    // Writes the hand-off file into folder: one line of "1" or "0" for the pairs (6,2),
    // (6,3) and (6,4), owner-only. False, with the reason, when it cannot be written.
    static bool WriteE911Permissions(const QString& folder, int userId, QString* error = nullptr);
    // The incident made from an E911 record; false for id 0 or a record without one.
    static bool FindE911Incident(TdmNewFireAdmin& dm, int id, QString& incidentNo,
                                 QString& exposure, QString& fdid);
};

} // namespace fire
