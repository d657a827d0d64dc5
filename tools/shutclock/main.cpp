// Shutclock: "Please Wait" with a countdown from 5 to 0, then the program ends.
#include "tools/shutclock/TfmTerminateApplication.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    fire::TfmTerminateApplication window;
    window.show();
    return app.exec();
}
