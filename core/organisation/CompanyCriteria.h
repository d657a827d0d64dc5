#pragma once

#include <QString>

namespace fire {

// A company by its id, department and name; in a search, empty parts match every company.
struct CompanyCriteria {
    QString companyId;
    QString fdid;
    QString name;
};

} // namespace fire
