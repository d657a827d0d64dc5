#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmArsonRemarksSearch;
}

namespace fire {

class TdmArsonInvestigation;

// "Arson Remarks Search": the incident's arson remarks, each opened in "Arson Remarks
// Dialog"; the arson window's OK writes them.
class TfmArsonRemarksSearch : public QDialog {
    Q_OBJECT

public:
    explicit TfmArsonRemarksSearch(TdmArsonInvestigation& dm, QWidget* parent = nullptr);
    ~TfmArsonRemarksSearch() override;

    void SetReadOnly(bool readOnly);

private:
    void openRemark();

    TdmArsonInvestigation& dm_;
    std::unique_ptr<Ui::TfmArsonRemarksSearch> ui;
    bool readOnly_ = false;
};

} // namespace fire
