#pragma once

#include "core/imaging/TfmImage.h"
#include "core/imaging/TImageForm.h"

#include <memory>
#include <QWidget>

class QAction;

namespace Ui {
class TOccupancyPhotosPage;
}

namespace fire {

class OccupancyPhotoModel;

// "&Photos": the occupancy's photographs, six across and three down, each with its
// description, edited in "Edit Image"; and the folder its picture files are kept in.
class TOccupancyPhotosPage : public QWidget {
    Q_OBJECT

public:
    explicit TOccupancyPhotosPage(QWidget* parent = nullptr);
    ~TOccupancyPhotosPage() override;

    TImageForm ImageForm;
    QAction* InsertNewImage1 = nullptr;
    QAction* DeletePicture1 = nullptr;
    QAction* EditImage1 = nullptr;

    // Shows the stored picture folder.
    void Load();
    void InsertNewImage1Click();
    void DeletePicture1Click();
    void EditImage1Click();
    // "Choose default folder location", "Open picture(s) folder".
    void SpeedButton2Click();
    void SpeedButton3Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the picture under the cursor the current photo row; false when none is chosen.
    bool chooseCurrent();
    void openEditor();
    void arrangeGrid();

    std::unique_ptr<Ui::TOccupancyPhotosPage> ui;
    OccupancyPhotoModel* model_ = nullptr;
};

} // namespace fire
