#pragma once

#include <QString>

namespace fire {

// The folder of the running program, ending in a separator; help topics and companion
// programs are found under it.
QString ProgramFolder();
// Puts another folder in the executable's place (an installation laid out elsewhere, a
// test's own program folder); empty text gives the executable's folder again.
void SetProgramFolder(const QString& folder);

// The program's file version, as the login window and the About box show it and as the
// VERSION table must hold it.
QString GetFileVersionText();

// The help file the program names; help topics are looked up under its folder.
QString ApplicationHelpFile();
void SetApplicationHelpFile(const QString& path);

// The application title; it names the program in message captions.
inline constexpr const char* ApplicationTitle =
    "Kestrova - Professional Fire Software Control Center";

} // namespace fire
