#pragma once

#include "incidents/handler/IncidentWindowHost.h"

#include <QList>

namespace fire::test {

// An incident window that only records what the handler asked it to show.
class RecordedIncidentWindow : public IncidentWindowHost {
public:
    explicit RecordedIncidentWindow(QList<IncidentOpenRequest>& shown) : shown_(shown) {}
    IncidentWindowResult ShowIncident(const IncidentOpenRequest& request) override
    {
        shown_ << request;
        return IncidentWindowResult::Closed;
    }

private:
    QList<IncidentOpenRequest>& shown_;
};

} // namespace fire::test
