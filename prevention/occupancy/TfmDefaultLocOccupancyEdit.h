#pragma once

#include <memory>
#include <QDialog>

namespace Ui {
class TfmDefaultLocOccupancyEdit;
}

namespace fire {

// The plain OK/Cancel window under the occupancy search form and the investigation
// window: OK closes with OK, Cancel with Cancel, and nothing more.
class TfmDefaultLocOccupancyEdit : public QDialog {
    Q_OBJECT

public:
    explicit TfmDefaultLocOccupancyEdit(QWidget* parent = nullptr);
    ~TfmDefaultLocOccupancyEdit() override;

protected:
    // Where a descendant sets up its own form.
    QWidget* clientArea() const;

    virtual void bbOKClick() { accept(); }
    virtual void bbCancelClick() { reject(); }

private:
    std::unique_ptr<Ui::TfmDefaultLocOccupancyEdit> ui;
};

} // namespace fire
