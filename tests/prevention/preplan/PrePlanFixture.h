// An occupancy with code lists to pick from and its window open on the occupancy, for the
// pre-plan page tests.
#pragma once

#include "platform/ui/Messages.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TfmEditOccupancy.h"
#include "prevention/preplan/TOccupancyPrePlanPages.h"
#include "tests/prevention/occupancy/OccupancyFixture.h"

#include <memory>

namespace fire::test {

struct PrePlanFixture {
    static constexpr int occupId = 1;

    OccupancyFixture base;
    ScriptedAnswerer answers;
    ScopedAnswerer scoped{answers};
    std::unique_ptr<TfmEditOccupancy> window;

    PrePlanFixture()
    {
        base.addLocation(1, 12, QStringLiteral("MAIN"));
        base.addOccupancy(occupId, 1, QStringLiteral("ACME HARDWARE"));
    }
    ~PrePlanFixture() { close(); }

    // A code of a code list, under the list's heading.
    void addCode(const QString& title, const QString& code, const QString& description)
    {
        base.tdb.exec(QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) "
                                     "SELECT TITLE_ID, '%2', '%3' FROM FIRECODEHEADING "
                                     "WHERE TITLE = '%1'")
                          .arg(title, code, description));
    }

    // The occupancy window on the occupancy, shown as its opener shows it.
    TfmEditOccupancy& open()
    {
        dmOccupancy->OccupancyId = occupId;
        dmOccupancy->tqViewOccupancy.open();
        window = std::make_unique<TfmEditOccupancy>();
        window->SetEditMode(QStringLiteral("O"));
        window->show();
        return *window;
    }
    void close()
    {
        if (!window)
            return;
        window->CloseOccupancyDatasets();
        window.reset();
    }
    TOccupancyPrePlanPages& pages() { return *window->PrePlan(); }

    int count(const QString& sql) { return base.count(sql); }
    QStringList rows(const QString& sql) { return rowsAsText(Database::byName(fireDatabase), sql); }
};

} // namespace fire::test
