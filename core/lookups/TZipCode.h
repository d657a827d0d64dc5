#pragma once

#include "core/lookups/TLookup.h"

namespace fire {

// Looks a ZIP code up in ZIP_CODE and, when the table does not list a five-character code,
// asks the user for its state and city and adds it. Answers True when City is not empty
// afterwards.
class TZipCode : public TLookup {
public:
    QString Zip;
    QString City;
    QString State;
    // The caption of the state prompt; windows with a wording of their own set it.
    QString StateCaption = QStringLiteral("State Code");

    bool Execute();

private:
    void Find();
    bool AddZipCode();
};

} // namespace fire
