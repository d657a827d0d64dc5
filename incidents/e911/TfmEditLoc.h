#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmEditLoc;
}

namespace fire {

class TdmE911;

// "Edit Call Location": the call address of the E911 record, in upper case; City and State
// follow the ZIP code as it is typed.
class TfmEditLoc : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditLoc(TdmE911& dm, QWidget* parent = nullptr);
    ~TfmEditLoc() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showZip(const QString& zip);

    TdmE911& dm_;
    std::unique_ptr<Ui::TfmEditLoc> ui;
};

} // namespace fire
