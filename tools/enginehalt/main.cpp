// Enginehalt: one button stops the Firebird server of this computer and says whether it
// stopped; the program ends five seconds later.
#include "tools/enginehalt/TfmHalt.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    fire::TfmHalt window;
    window.show();
    return app.exec();
}
