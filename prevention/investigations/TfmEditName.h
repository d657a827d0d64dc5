#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmEditName;
}

namespace fire {

class TdmInvPersonnel;

// "Edit Name": the name of another person assigned to an investigation. OK saves the
// person (the name is found or made in NAME); Cancel drops the person's changes.
class TfmEditName : public QDialog {
    Q_OBJECT

public:
    explicit TfmEditName(TdmInvPersonnel& dm, QWidget* parent = nullptr);
    ~TfmEditName() override;

private:
    std::unique_ptr<Ui::TfmEditName> ui;
};

} // namespace fire
