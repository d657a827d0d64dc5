/*
 * Sets up one lookup query per entry of FireCodeLookups.h, which is included repeatedly under
 * different meanings of FIRE_CODE_LOOKUP: here to name the queries and give them their SQL, later
 * to collect their addresses. The constructor opens none of them. TFireCodesInstance makes the
 * shared module when there is none.
 */
#include "core/codes/TdmFireCodes.h"
#include "platform/data/Database.h"

namespace fire {

TdmFireCodes* dmFireCodes = nullptr;

namespace {

enum class Order { ByDescription, ByCode, AsViewed };

// ByCode on a view V gives "SELECT * FROM V ORDER BY CODE"; AsViewed adds nothing and leaves the
// order to the view.
QString lookupSql(const char* view, Order order)
{
    QString sql = QStringLiteral("SELECT * FROM ") + QLatin1String(view);
    switch (order) {
    case Order::ByDescription:
        return sql + QStringLiteral(" ORDER BY DESCRIPTION");
    case Order::ByCode:
        return sql + QStringLiteral(" ORDER BY CODE");
    case Order::AsViewed:
        break;
    }
    return sql;
}

} // namespace

TdmFireCodes::TdmFireCodes(QObject* parent) : TCodeHeadingPair(QString(), parent)
{
    setObjectName(QStringLiteral("dmFireCodes"));
// An entry's order must name an enumerator of Order, and its name serves both as the member and as
// the object name.
#define FIRE_CODE_LOOKUP(name, view, order)                                                        \
    name.setObjectName(QStringLiteral(#name));                                                     \
    name.setSql(lookupSql(#view, Order::order));
#include "core/codes/FireCodeLookups.h"
#undef FIRE_CODE_LOOKUP
    tqFCObjectInjury.setObjectName(QStringLiteral("tqFCObjectInjury"));
    tqFCObjectInjury.setSql(QStringLiteral(
        "SELECT FIRECODES.TITLE_ID, FIRECODES.CODE, FIRECODES.DESCRIPTION, "
        "FIRECODEHEADING.TITLE_ID AS TITLE_ID_1, FIRECODEHEADING.TITLE "
        "FROM FIRECODES JOIN FIRECODEHEADING ON FIRECODEHEADING.TITLE_ID = FIRECODES.TITLE_ID "
        "WHERE FIRECODEHEADING.TITLE = :TITLE ORDER BY FIRECODES.DESCRIPTION"));
    tqFCObjectInjury.paramByName(QStringLiteral("TITLE"))
        .setValue(QStringLiteral("OBJECT INVOLVED IN INJURY"));
    tqStreetName.setObjectName(QStringLiteral("tqStreetName"));
    tqStreetName.setSql(
        QStringLiteral("SELECT DISTINCT STREET_NAME FROM LOCATION ORDER BY STREET_NAME"));
    // LookupQueries holds only the entries of the list, so the two queries written out by hand are
    // added here.
    for (Query* query : LookupQueries() + QList<Query*>{&tqFCObjectInjury, &tqStreetName})
        query->setParent(this);
    SetDatabaseName(fireDatabase);
}

TdmFireCodes::~TdmFireCodes()
{
    if (dmFireCodes == this)
        dmFireCodes = nullptr;
}

QList<Query*> TdmFireCodes::LookupQueries()
{
    return {
#define FIRE_CODE_LOOKUP(name, view, order) &name,
#include "core/codes/FireCodeLookups.h"
#undef FIRE_CODE_LOOKUP
    };
}

TFireCodesInstance::TFireCodesInstance()
{
    if (dmFireCodes)
        return;
    // The constructor does not publish itself: whoever makes the module assigns the pointer, while
    // the destructor clears it.
    dmFireCodes = new TdmFireCodes;
    created_ = true;
}

TFireCodesInstance::~TFireCodesInstance()
{
    if (created_)
        delete dmFireCodes;
}

} // namespace fire
