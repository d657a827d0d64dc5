/*
 * Sets up the application object first, then returns RunProgram's result as the exit code.
 */
#include "core/shell/ProgramBody.h"
#include "platform/ui/FireApplication.h"

int main(int argc, char** argv)
{
    fire::FireApplication app(argc, argv);
    return fire::RunProgram(argv[0]);
}
