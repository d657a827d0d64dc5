#include "incidents/data/TdmFireMainPersonnel.h"

#include "platform/data/DataSetHelpers.h"

namespace fire {

TdmFireMainPersonnel* dmFireMainPersonnel = nullptr;

namespace {

const QString fire = QStringLiteral("FIRE");

} // namespace

TdmFireMainPersonnel::TdmFireMainPersonnel(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmFireMainPersonnel"));
    define(tqJoinPersonneName, fire, "tqJoinPersonneName",
           QStringLiteral("SELECT * FROM PERSONNELNAME"), false);
}

TdmFireMainPersonnel::~TdmFireMainPersonnel()
{
    if (dmFireMainPersonnel == this)
        dmFireMainPersonnel = nullptr;
}

} // namespace fire
