/*
 * Sets up the application object, then returns RunProgram's result as exit code.
 */
#include "platform/ui/FireApplication.h"
#include "shell/ProgramBody.h"

int main(int argc, char** argv)
{
    fire::FireApplication app(argc, argv);
    return fire::RunProgram(argv[0]);
}
