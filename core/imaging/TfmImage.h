#pragma once

#include <functional>
#include <memory>
#include <QDialog>
#include <QPointer>

namespace Ui {
class TfmImage;
}

namespace fire {

class DataSet;
class DataSource;
class TImageEditor;

// "Edit Image": the picture and description of the caller's current row, not modal. OK
// stores the picture as JPEG, posts and runs the caller's save step; Cancel and every
// other way out drop the edits. When the caller's data sources go away while it is open,
// it drops what it can and closes.
class TfmImage : public QDialog {
    Q_OBJECT

public:
    explicit TfmImage(QWidget* parent = nullptr);
    ~TfmImage() override;

    struct Sources {
        DataSource* desc = nullptr;
        DataSource* image = nullptr;
        QString descField;
        QString imageField;
        bool readOnly = false;
        // Writes what OK posted (the caller's post and apply); may be empty.
        std::function<void()> save;
    };
    void SetSources(const Sources& sources);

    TImageEditor* Editor() const { return editor_; }
    // Writes what the window holds into the rows in edit, without posting: a window that
    // replaces this one shows it.
    void KeepEdits();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void FormShow();
    void ToolBarClick();
    void OkClick();
    void DropEdits();
    void SourceGone();
    void FreeEditor();
    QList<DataSet*> dataSets() const;

    std::unique_ptr<Ui::TfmImage> ui;
    TImageEditor* editor_ = nullptr;
    QPointer<DataSource> desc_;
    QPointer<DataSource> image_;
    QPointer<DataSet> descData_;
    QPointer<DataSet> imageData_;
    QString descField_;
    QString imageField_;
    bool readOnly_ = false;
    bool showToolBar_ = false;
    bool shown_ = false;
    bool finished_ = false;
    std::function<void()> save_;
};

} // namespace fire
