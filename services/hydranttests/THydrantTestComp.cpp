/*
 * Runs the adding, editing and deleting of hydrant flow tests on one data module that is reused
 * from call to call. The entry points check their ids and copy them into the module before loading
 * it, because its queries bind those ids as they open. The window then works on the loaded
 * queries, which are closed again when it ends.
 */
#include "services/hydranttests/THydrantTestComp.h"

#include "incidents/data/IncidentSave.h"
#include "platform/data/DatabaseError.h"
#include "platform/ui/Messages.h"
#include "services/hydranttests/TdmHydrantTest.h"
#include "services/hydranttests/TfmHydrantTest.h"

namespace fire {

THydrantTestComp::THydrantTestComp(QObject* parent)
    : QObject(parent), dm_(std::make_unique<TdmHydrantTest>())
{
}

// Defaulted here because unique_ptr needs the complete TdmHydrantTest to destroy it, and the
// header only declares that class.
THydrantTestComp::~THydrantTestComp() = default;

bool THydrantTestComp::runWindow(QWidget* owner)
{
    TfmHydrantTest window(*dm_, owner);
    const bool stored = window.exec() == QDialog::Accepted;
    // Whatever OK did not store goes: Cancel leaves the database as it was.
    dm_->CloseAll();
    return stored;
}

bool THydrantTestComp::AddTest(QWidget* owner)
{
    if (HydrantId <= 0) {
        Messages::information(QStringLiteral("HydrantId must be set to Add a Test"));
        return false;
    }
    dm_->HydrantId = HydrantId;
    // The new key goes into the module's TestId; the component's own TestId keeps its value.
    dm_->AppendTest();
    return runWindow(owner);
}

bool THydrantTestComp::EditTest(QWidget* owner)
{
    if (HydrantId <= 0 || TestId <= 0) {
        Messages::information(QStringLiteral("HydrantId and TestId must be set to Edit a Test"));
        return false;
    }
    dm_->HydrantId = HydrantId;
    dm_->TestId = TestId;
    dm_->OpenTest();
    // Summed from the data rows just opened, since opening a test leaves TotalFlow as the previous
    // one had it.
    dm_->TotalFlow = dm_->TotalTestFlow();
    return runWindow(owner);
}

bool THydrantTestComp::DeleteTest()
{
    if (HydrantId <= 0 || TestId <= 0) {
        Messages::information(QStringLiteral("HydrantId and TestId must be set to Delete a Test"));
        return false;
    }
    dm_->HydrantId = HydrantId;
    dm_->TestId = TestId;
    try {
        dm_->OpenTest();
        // The test is selected by both ids, so no row means this hydrant has no such test, and the
        // delete counts as done.
        if (dm_->tqHydrantTests.isEmpty()) {
            dm_->CloseAll();
            return true;
        }
        RecordAsRead standing;
        if (!TestsShown) {
            TdmHydrantTest::DescribeTests(standing);
            standing.read({{QStringLiteral("HYDRANT_ID"), HydrantId}});
        }
        dm_->DeleteCurrentTest(TestsShown ? *TestsShown : standing);
    } catch (const DatabaseError& e) {
        dm_->CloseAll();
        IncidentSave::ShowFailure(QStringLiteral("The hydrant test could not be deleted."), e);
        return false;
    }
    return true;
}

bool THydrantTestComp::DeleteAllTests()
{
    if (HydrantId < 1) {
        Messages::information(QStringLiteral("HydrantId must be set to Deleting all Tests"));
        return false;
    }
    dm_->HydrantId = HydrantId;
    dm_->DeleteTestsOfHydrant();
    return true;
}

} // namespace fire
