#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmSelectFireCodes;
}

namespace fire {

class DataSource;

// "Select Fire Code Heading": a list of the headings themselves, so moving through it moves
// the heading list of the code maintenance window. OK closes it.
class TfmSelectFireCodes : public QDialog {
    Q_OBJECT

public:
    explicit TfmSelectFireCodes(DataSource& headings, QWidget* parent = nullptr);
    ~TfmSelectFireCodes() override;

private:
    std::unique_ptr<Ui::TfmSelectFireCodes> ui;
};

} // namespace fire
