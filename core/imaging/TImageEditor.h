#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolBar;

namespace fire {

class DataSource;
class PictureBox;

// One stored picture with its one-line description: the picture, a toolbar to open, paste,
// cut, rotate, flip or scan it, and the description box. The picture is written into its
// field as JPEG by StorePicture.
class TImageEditor : public QFrame {
    Q_OBJECT

public:
    explicit TImageEditor(QWidget* parent = nullptr);
    ~TImageEditor() override;

    void SetDescDataSource(DataSource* source);
    void SetImageDatasource(DataSource* source);
    void SetDescDataField(const QString& name);
    void SetImageDataField(const QString& name);
    bool IsReadOnly() const { return readOnly_; }
    void SetIsReadOnly(bool readOnly);
    void SetShowToolBar(bool show);

    PictureBox* Picture() const { return picture_; }
    // Writes a changed picture into the picture field as JPEG (the field is emptied when
    // the picture was cut); the dataset must be in edit or insert state.
    void StorePicture();

    // The toolbar's open and save filter.
    static const QString& PictureFilter();

private:
    void bindDescription();
    void showStoredPicture();
    QAction* addButton(const char* name, const char* text, const char* icon, bool editing,
                       void (TImageEditor::*handler)());

    void OpenClick();
    void SaveClick();
    void CopyClick();
    void PasteClick();
    void CutClick();
    void RotateClick();
    void FlipClick();
    void ThumbnailsClick();
    void ScanClick();
    void ScanSelectClick();
    void ThumbnailChosen();
    // The image read from a file; false with a message when it holds none.
    bool LoadFile(const QString& path);
    // Shows the picture unless it cannot be stored, which a message says instead.
    bool TakePicture(const QImage& image);

    PictureBox* picture_;
    QToolBar* toolBar_;
    QListWidget* thumbnails_;
    QLineEdit* description_;
    QLabel* descriptionLabel_;
    QList<QAction*> editingButtons_;
    QPointer<DataSource> descSource_;
    QPointer<DataSource> imageSource_;
    QString descField_;
    QString imageField_;
    QString scanner_;
    bool readOnly_ = false;
};

} // namespace fire
