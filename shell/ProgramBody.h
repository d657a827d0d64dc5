#pragma once

namespace fire {

class TdmMain;

// Gives the main data module the windows and data modules of the higher layers.
void ConnectProgramParts(TdmMain& dm);

// What the application object needs before the first window: the title that names the
// program in message captions, the icon theme of the buttons and the help key.
void PrepareApplication();

// The whole program run after the application object exists: single-instance check,
// title and help file, the main data module. Answers the exit code.
int RunProgram(const char* executableName);

} // namespace fire
