#pragma once

#include "core/codes/TCodeHeadingPair.h"
#include "platform/data/Query.h"

#include <QList>

namespace fire {

// The code lists of the whole run: the editable heading/code pair of the code maintenance
// window, and one read-only lookup query per code list that lookup fields bind to (CODE
// as lookup key, DESCRIPTION as result). A window opens the lookups it shows and closes
// them when it closes; after a list was edited its caller closes and reopens the query.
class TdmFireCodes : public TCodeHeadingPair {
    Q_OBJECT

public:
    explicit TdmFireCodes(QObject* parent = nullptr);
    ~TdmFireCodes() override;

#define FIRE_CODE_LOOKUP(name, view, order) Query name;
#include "core/codes/FireCodeLookups.h"
#undef FIRE_CODE_LOOKUP
    // The "OBJECT INVOLVED IN INJURY" codes, read through the tables themselves; the
    // heading's key arrives as TITLE_ID_1.
    Query tqFCObjectInjury;
    // The street names of the incident locations, for the street-name choice.
    Query tqStreetName;

    // Every lookup query of the list above, in its order.
    QList<Query*> LookupQueries();
};

// The program-wide instance, made after login and freed when the main window closes.
extern TdmFireCodes* dmFireCodes;

// For launchers that can run before the login made dmFireCodes (the incident search, the
// investigation window): makes it when there is none, and frees only what it made.
class TFireCodesInstance {
public:
    TFireCodesInstance();
    ~TFireCodesInstance();
    TFireCodesInstance(const TFireCodesInstance&) = delete;
    TFireCodesInstance& operator=(const TFireCodesInstance&) = delete;

private:
    bool created_ = false;
};

} // namespace fire
