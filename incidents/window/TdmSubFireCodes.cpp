/*
 * Holds the query of incident types and runs the dialog that picks one. The dialog only moves the
 * query's current row; PickIncidentType reads CODE from that row before the query is closed.
 * TSubFireCodesInstance provides the module for a scope through dmSubFireCodes, and a nested scope
 * shares the one already there.
 */
#include "incidents/window/TdmSubFireCodes.h"
#include "platform/data/Database.h"

#include "incidents/window/TfmIncidentTypeLookup.h"
#include "platform/data/Field.h"

#include <memory>

namespace fire {

TdmSubFireCodes* dmSubFireCodes = nullptr;

TdmSubFireCodes::TdmSubFireCodes(QObject* parent) : QObject(parent)
{
    tqIncidentTypes.setObjectName(QStringLiteral("tqIncidentTypes"));
    tqIncidentTypes.setDatabaseName(fireDatabase);
    tqIncidentTypes.setSql(
        QStringLiteral("SELECT CODE, DESCRIPTION FROM FIRECODESINCIDENTTYPE ORDER BY CODE"));
    tqIncidentTypes.setDisplayLabels({{"CODE", "Type"}, {"DESCRIPTION", "Incident Type"}});
    dsIncidentTypes.setDataSet(&tqIncidentTypes);
}

TdmSubFireCodes::~TdmSubFireCodes()
{
    // The pointer is cleared only by the module it names, so the end of another one leaves it
    // valid.
    if (dmSubFireCodes == this)
        dmSubFireCodes = nullptr;
}

QString TdmSubFireCodes::PickIncidentType(QWidget* owner)
{
    // Closed when the pick ends, however it ends.
    const std::unique_ptr<Query, void (*)(Query*)> closeList(&tqIncidentTypes,
                                                             [](Query* list) { list->close(); });
    tqIncidentTypes.open();
    TfmIncidentTypeLookup dialog(&dsIncidentTypes, owner);
    if (dialog.exec() != QDialog::Accepted || tqIncidentTypes.isEmpty())
        return QString();
    // The text is built before closeList runs, so the query is still open here.
    return tqIncidentTypes.fieldByName(QStringLiteral("CODE")).asString();
}

TSubFireCodesInstance::TSubFireCodesInstance()
{
    if (!dmSubFireCodes) {
        dmSubFireCodes = new TdmSubFireCodes;
        created_ = true;
    }
}

TSubFireCodesInstance::~TSubFireCodesInstance()
{
    if (created_) {
        delete dmSubFireCodes;
        dmSubFireCodes = nullptr;
    }
}

} // namespace fire
