#pragma once

#include "core/codes/TfmSelectFireCodesDlg.h"

#include <optional>
#include <QStringList>

namespace fire {

class Query;

// The two-list picker of a multi-valued code field: all codes of the list on the left, the
// stored ones on the right, as "code=description"; OK holds to the item limit and keeps the
// NFIRS none and undetermined codes apart from any other.
class TfmSelectMultiCodesDlg : public TfmSelectFireCodesDlg {
    Q_OBJECT

public:
    explicit TfmSelectMultiCodesDlg(QWidget* parent = nullptr);

    // The destination column holding the stored code.
    QString FieldName;
    // The most codes OK accepts; none for any number.
    std::optional<int> ItemLimit;
    // All codes (CODE, DESCRIPTION), and the stored ones (FieldName, CODEDESC).
    Query* tqSource = nullptr;
    Query* tqDest = nullptr;

    // The codes of the right list, in its order, each once.
    QStringList ChosenCodes() const;
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    void OKBtnClick() override;
};

} // namespace fire
