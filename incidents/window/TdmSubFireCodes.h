#pragma once

#include "platform/data/Query.h"

#include <QObject>
#include <QString>

namespace fire {

// The incident type picker's data: every code of the "INCIDENT TYPE" list. Made by the
// picker when absent and freed by it afterwards.
class TdmSubFireCodes : public QObject {
    Q_OBJECT

public:
    explicit TdmSubFireCodes(QObject* parent = nullptr);
    ~TdmSubFireCodes() override;

    Query tqIncidentTypes;
    DataSource dsIncidentTypes;

    // Opens the list in "Lookup by All Incident Codes"; the CODE picked with OK, empty when
    // the dialog was cancelled. The list is closed again, also when an error passes.
    QString PickIncidentType(QWidget* owner);
};

// The picker module while one exists.
extern TdmSubFireCodes* dmSubFireCodes;

// Makes dmSubFireCodes for one pick when there is none and frees only what it made.
class TSubFireCodesInstance {
public:
    TSubFireCodesInstance();
    ~TSubFireCodesInstance();
    TSubFireCodesInstance(const TSubFireCodesInstance&) = delete;
    TSubFireCodesInstance& operator=(const TSubFireCodesInstance&) = delete;

private:
    bool created_ = false;
};

} // namespace fire
