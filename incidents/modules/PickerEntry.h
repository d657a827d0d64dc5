#pragma once

#include <optional>
#include <QString>

namespace fire {

class Query;
class TSelectMultiCodes;

// One multi-code picker of a window, described once: what it shows, how many codes it
// takes, the code list it offers and the list (and column) the chosen codes go into.
//
//     const PickerEntry materials{"Select On Site Materials Dialog", "Materials:",
//                                 "Selected Materials (3 Max):", 3, &codes.tqFCMatCde,
//                                 &dm.tqOnSiteMat, "MATERIALCODE"};
//     PickerStore::Pick(materials, incidentId, {&dm.tqFireSpecifics, failure});
struct PickerEntry {
    QString caption;
    QString sourceCaption;
    QString chosenCaption;
    // The most codes OK accepts; TSelectMultiCodes::Unlimited for any number.
    std::optional<int> itemLimit;
    // All codes (CODE, DESCRIPTION).
    Query* codes = nullptr;
    // The stored codes of the record, with CODEDESC.
    Query* list = nullptr;
    QString column;

    // The actions taken picker: the NFIRS actions list into the column "CODE" of a list.
    static PickerEntry ActionsTaken(const QString& caption, Query& list, int itemLimit,
                                    const QString& column = QStringLiteral("CODE"));

    // The picker set up from the entry, ready to run.
    TSelectMultiCodes picker() const;
};

} // namespace fire
