#pragma once

#include <optional>
#include <QString>
#include <QStringList>

namespace fire {

class Query;

// The two-list picker for a multi-valued code field. Sourcetq reads all codes of the list
// (CODE, DESCRIPTION), Desttq the codes stored for the record (FieldName, CODEDESC). Selected
// hands back the chosen codes themselves, so a code whose description was changed or is
// shared with another still comes back as itself.
class TSelectMultiCodes {
public:
    QString FieldName;
    QString Caption;
    QString SrcCaption;
    QString DstCaption;
    Query* Sourcetq = nullptr;
    Query* Desttq = nullptr;
    // The most codes that may be chosen, or Unlimited; set it before each run.
    std::optional<int> ItemLimit;
    static constexpr std::nullopt_t Unlimited = std::nullopt;
    // The chosen codes in the order of the right list; empty unless OK.
    QStringList Selected;

    // True when the picker closed with OK.
    bool Execute();
};

} // namespace fire
