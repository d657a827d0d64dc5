#pragma once

#include "platform/data/RecordAsRead.h"

#include <memory>
#include <QObject>

class QWidget;

namespace fire {

class TdmHydrantTest;

// Adds, edits and deletes the flow tests of a hydrant. The component owns the test data
// module it works on: made with it, freed with it.
class THydrantTestComp : public QObject {
    Q_OBJECT

public:
    explicit THydrantTestComp(QObject* parent = nullptr);
    ~THydrantTestComp() override;

    int HydrantId = 0;
    int TestId = 0;
    // The tests of HydrantId as the window listed them (TdmHydrantTest::DescribeTests);
    // without it DeleteTest takes them as they stand when it runs.
    RecordAsRead* TestsShown = nullptr;
    void setHydrantId(int id) { HydrantId = id; }
    void setTestId(int id) { TestId = id; }

    // "Edit Hydrant Test" on a new test of HydrantId; true when OK stored it.
    bool AddTest(QWidget* owner = nullptr);
    // "Edit Hydrant Test" on TestId; true when OK stored it.
    bool EditTest(QWidget* owner = nullptr);
    // Deletes TestId with its rows in one transaction; the caller asks first. A failure
    // keeps the test whole and shows the database's message.
    bool DeleteTest();
    // Deletes every test of HydrantId with their rows, in the caller's transaction when it
    // runs in one; database failures pass to the caller.
    bool DeleteAllTests();

    TdmHydrantTest& module() const { return *dm_; }

private:
    bool runWindow(QWidget* owner);

    std::unique_ptr<TdmHydrantTest> dm_;
};

} // namespace fire
