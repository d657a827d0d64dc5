#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmAddModuleItem;
}

namespace fire {

// "Add Module Items": adds an item to a module's catalogue and to every account holding the
// module. OK and Cancel just close.
class TfmAddModuleItem : public QDialog {
    Q_OBJECT

public:
    explicit TfmAddModuleItem(QWidget* parent = nullptr);
    ~TfmAddModuleItem() override;

private:
    void btnAddNewItemClick();

    std::unique_ptr<Ui::TfmAddModuleItem> ui;
};

} // namespace fire
