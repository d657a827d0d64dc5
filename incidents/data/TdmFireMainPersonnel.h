#pragma once

#include "platform/data/Query.h"

#include <QObject>

namespace fire {

// One personnel member's record with its detail records, for editing, and read-only lists
// of the department's personnel with their names. Opens nothing by itself: its users open
// what they show.
class TdmFireMainPersonnel : public QObject {
    Q_OBJECT

public:
    explicit TdmFireMainPersonnel(QObject* parent = nullptr);
    ~TdmFireMainPersonnel() override;

    // Every member with the name parts (PERSONNELNAME).
    Query tqJoinPersonneName;
};

// The program's personnel data module while a session runs; null otherwise.
extern TdmFireMainPersonnel* dmFireMainPersonnel;

} // namespace fire
