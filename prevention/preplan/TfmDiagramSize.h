#pragma once

#include <memory>
#include <QDialog>
#include <QSizeF>

namespace Ui {
class TfmDiagramSize;
}

namespace fire {

// "Drawing Properties": the size of the site drawing's sheet.
class TfmDiagramSize : public QDialog {
    Q_OBJECT

public:
    explicit TfmDiagramSize(QWidget* parent = nullptr);
    ~TfmDiagramSize() override;

    void SetSheet(const QSizeF& size);
    QSizeF Sheet() const;

private:
    std::unique_ptr<Ui::TfmDiagramSize> ui;
};

} // namespace fire
