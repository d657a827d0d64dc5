#pragma once

#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/window/panels/ModuleButtons.h"
#include "platform/ui/Messages.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"

#include <functional>
#include <memory>
#include <QStringList>

namespace fire::test {

// What the tests of an incident window or a module window share: a test database with the
// department 12345 "Quellin Fire" and its station E1, the incident data module as the
// program's, an exposure stored and opened in it as the incident window has it, the
// module window opened through its panel and answered as a modal window (ModalDriver),
// controls found by name, and the messages shown.
// A test class derives from it and calls startIncidentData in init and
// stopIncidentData in cleanup, after freeing its windows.
class ModuleWindowHarness {
protected:
    void startIncidentData();
    void stopIncidentData();

    // Stores the exposure and puts the data module on it: the master open on its key and,
    // withDataSets, the datasets of the incident window open too.
    StoredIncident openExposure(const QString& description, bool withDataSets = true);
    // The same for an exposure stored some other way.
    void openExposure(const StoredIncident& incident, bool withDataSets = true);

    // Presses the panel's module button as the incident window does; inWindow runs in the
    // module's modal window, which it must close. False when no window opened.
    static bool openThroughPanel(ModulePanel panel, const ModalDriver::Action& inWindow);

    // A control of the window by name; fails the run when there is none of that type.
    template <class W> static W* child(QWidget* window, const char* name)
    {
        auto* widget = window->findChild<W*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }
    static void click(QWidget* window, const char* name);
    // Presses a multi-code picker button of the window, moves the codes over and presses
    // OK, then Cancel, which closes the picker when OK refused the codes; the picker's
    // caption.
    static QString pickThenCancel(QWidget* window, const char* button, const QStringList& codes);

    // The texts of the messages shown so far.
    QStringList texts() const;
    // Answers the code browser a code button opened: the code's row, then OK.
    static void chooseCode(QWidget* browser, const QString& code);

    // What the test database holds for an exposure (its ID): the number of rows of a table,
    // only those meeting the condition when one is given; the trimmed values of a column in
    // row order, separated by commas; the audit-trail texts of an incident number in order.
    int rowsOf(const QString& table, int id, const QString& condition = QString()) const;
    QString valuesOf(const QString& table, const QString& column, int id) const;
    QStringList auditTrailOf(const QString& incidentNo) const;
    // The names the people of a module's exposure point at: 9001 VARGA, ILONA M, 9002 OKAFOR,
    // BEN and 9003 LINDQVIST, ARNE.
    void addThreeNames() const;

    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<TdmNewFireAdmin> dm;
    ScriptedAnswerer answers;
};

// The harness of a test that drives one module window: the window it shows and its
// controls by name.
template <class Window> class ModuleWindowTest : public ModuleWindowHarness {
protected:
    template <class W> W* child(const char* name)
    {
        return ModuleWindowHarness::child<W>(window.get(), name);
    }
    void type(const char* name, const QString& text)
    {
        ModalDriver::type(window.get(), QLatin1String(name), text);
    }
    void click(const char* name) { ModuleWindowHarness::click(window.get(), name); }

    std::unique_ptr<Window> window;
};

} // namespace fire::test
