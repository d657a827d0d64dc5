#pragma once

#include "platform/data/Query.h"

#include <QObject>

namespace fire {

// The code book as the violation windows read it: the code sets that hold codes, a set's
// chapters, a chapter's codes, one code, and the check of a typed code. Read only.
class TdmInspectionViolationCodes : public QObject {
    Q_OBJECT

public:
    explicit TdmInspectionViolationCodes(QObject* parent = nullptr);
    ~TdmInspectionViolationCodes() override;

    Query tqInspCodeSet;
    Query tqCodeHdg;
    Query tqViolationCodes;
    Query tqDetail;
    Query tqValidCode;

    // Whether the code set holds a violation code (not a chapter heading) of that CODE.
    bool IsViolationCode(const QString& codeSet, const QString& code);
};

// The program-wide instance; set while a launcher that made it runs.
extern TdmInspectionViolationCodes* dmInspectionViolationCodes;

} // namespace fire
