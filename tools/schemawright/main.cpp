// Schemawright: applies a release's update scripts to the database "FIRE" while nobody
// else is attached, and leaves it at the program's version. Exit status 0 after the
// update or when there was nothing to do, 1 after a refusal or a failure.
#include "tools/schemawright/TfmDBUpdate.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    fire::TfmDBUpdate window;
    QObject::connect(&window, &QDialog::finished, &app, &QCoreApplication::quit);
    window.show();
    app.exec();
    return window.ExitStatus;
}
