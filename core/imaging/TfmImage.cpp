/*
 * Puts the caller's rows into edit when the window first shows, binds an editor to them, and ends
 * that edit through OK or through reject. SetSources has to run before the window is shown,
 * because FormShow takes the datasets and fields from it. OkClick posts and runs the save step,
 * while reject cancels; both set finished_, after which neither touches the rows again.
 */
#include "core/imaging/TfmImage.h"
#include "platform/ui/UserAction.h"

#include "core/imaging/TImageEditor.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Messages.h"
#include "ui_TfmImage.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace fire {

TfmImage::TfmImage(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfmImage>())
{
    ui->setupUi(this);
    setModal(false);
    ui->sbToolBar->setIcon(QIcon::fromTheme(QStringLiteral("configure-toolbars")));
    connect(ui->sbToolBar, &QToolButton::clicked, this, [this] { ToolBarClick(); });
    connect(ui->bbOK, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { OkClick(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &TfmImage::reject);
}

TfmImage::~TfmImage() = default;

void TfmImage::SetSources(const Sources& sources)
{
    desc_ = sources.desc;
    image_ = sources.image;
    descData_ = DataSource::dataSetOf(sources.desc);
    imageData_ = DataSource::dataSetOf(sources.image);
    descField_ = sources.descField;
    imageField_ = sources.imageField;
    readOnly_ = sources.readOnly;
    save_ = sources.save;
    // One source or dataset may fill both roles; Qt::UniqueConnection connects SourceGone to it
    // once.
    for (QObject* watched : std::initializer_list<QObject*>{desc_, image_, descData_, imageData_})
        if (watched)
            connect(watched, &QObject::destroyed, this, &TfmImage::SourceGone,
                    Qt::UniqueConnection);
}

// A dataset that serves both picture and description is listed once, so callers start, flush or
// cancel its edit a single time.
QList<DataSet*> TfmImage::dataSets() const
{
    QList<DataSet*> sets;
    for (DataSet* dataSet : {imageData_.data(), descData_.data()})
        if (dataSet && !sets.contains(dataSet))
            sets << dataSet;
    return sets;
}

void TfmImage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow creates an editor, so a second run would add another to the layout and lose the
    // pointer to the first.
    if (!FirstShown(event, shown_))
        return;
    try {
        FormShow();
    } catch (const std::exception&) {
        Messages::error(QStringLiteral("Imaging Form Error.... Contact Support"));
    }
}

void TfmImage::FormShow()
{
    editor_ = new TImageEditor(ui->pnImage);
    ui->layImage->addWidget(editor_);
    // A row already in edit keeps its unposted values; a dataset without rows starts one.
    if (!readOnly_)
        for (DataSet* dataSet : dataSets())
            if (dataSet->isOpen() && !dataSet->isEditing()) {
                if (dataSet->isEmpty())
                    dataSet->append();
                else
                    dataSet->edit();
            }
    editor_->SetDescDataSource(desc_);
    editor_->SetDescDataField(descField_);
    editor_->SetImageDatasource(image_);
    editor_->SetImageDataField(imageField_);
    editor_->SetIsReadOnly(readOnly_);
    editor_->SetShowToolBar(showToolBar_);
}

void TfmImage::ToolBarClick()
{
    // The choice is kept even while there is no editor; FormShow hands it to the one it creates.
    showToolBar_ = !showToolBar_;
    if (editor_)
        editor_->SetShowToolBar(showToolBar_);
}

void TfmImage::OkClick()
{
    if (finished_)
        return;
    if (DataSet* image = imageData_; image && image->isEditing()) {
        // StorePicture needs the dataset in edit, so it must come before the post.
        if (editor_)
            editor_->StorePicture();
        image->post();
    }
    // With one data source for both, the picture's post has posted the description.
    if (DataSet* description = descData_; description && description->isEditing())
        description->post();
    if (!readOnly_ && save_)
        save_();
    // Reached only when the posts and the save step did not throw. After a failure the window
    // stays open with finished_ false, and another OK posts what is still in edit and runs the
    // save step again.
    finished_ = true;
    FreeEditor();
    accept();
}

void TfmImage::KeepEdits()
{
    if (finished_ || readOnly_)
        return;
    if (const DataSet* image = imageData_; editor_ && image && image->isEditing())
        editor_->StorePicture();
    for (DataSet* dataSet : dataSets())
        if (dataSet->isEditing())
            dataSet->updateRecord();
}

// Cancels an edit the caller had begun before the window opened as well, since FormShow joins such
// an edit instead of starting its own.
void TfmImage::DropEdits()
{
    for (DataSet* dataSet : dataSets())
        if (dataSet->isEditing())
            dataSet->cancel();
}

void TfmImage::reject()
{
    if (!finished_) {
        // Set before the cancel, so a nested call goes straight to closing.
        finished_ = true;
        DropEdits();
        FreeEditor();
    }
    QDialog::reject();
}

void TfmImage::closeEvent(QCloseEvent* event)
{
    reject();
    event->accept();
}

void TfmImage::SourceGone()
{
    // Already gone from the QPointers: only the sources still there are touched.
    reject();
}

void TfmImage::FreeEditor()
{
    delete editor_;
    // Later code tests editor_ before using it, so it must not keep the address of the freed
    // editor.
    editor_ = nullptr;
}

} // namespace fire
