#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmEditBusinessName;
}

namespace fire {

class TdmE911;

// "Edit Business Name": the business of the E911 record, in upper case; the save finds or
// makes the name row that matches.
class TfmEditBusinessName : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditBusinessName(TdmE911& dm, QWidget* parent = nullptr);
    ~TfmEditBusinessName() override;

private:
    std::unique_ptr<Ui::TfmEditBusinessName> ui;
};

} // namespace fire
