/*
 * Builds a picture editor from a toolbar, a PictureBox, a thumbnail list and a description line,
 * and ties it to data fields. Setting the image source or field reads the stored picture into the
 * box; opened files, pasted images and scans enter through TakePicture, which checks the size
 * limit first. Edits stay in the box until StorePicture writes them to the field as JPEG. The
 * description goes another way: Binder links its line edit to a field. Toolbar clicks and
 * activated thumbnails run inside RunUserAction.
 */
#include "core/imaging/TImageEditor.h"

#include "core/imaging/ImageScanner.h"
#include "core/imaging/PictureBox.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Binder.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QResizeEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace fire {

namespace {

constexpr int bottomHeight = 43;
constexpr int thumbnailSize = 64;
// A folder of thousands of pictures shows its first ones.
constexpr int mostThumbnails = 200;

// Name patterns for the thumbnail folder. PictureFilter holds its own list for the file dialogs,
// so a new format has to be added in both.
const QStringList pictureFiles{QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                               QStringLiteral("*.bmp"), QStringLiteral("*.gif"),
                               QStringLiteral("*.tif"), QStringLiteral("*.tiff"),
                               QStringLiteral("*.ico"), QStringLiteral("*.png")};

// The description box keeps 17 pixels free at the right of the bottom panel.
class BottomPanel : public QFrame {
public:
    BottomPanel(QWidget* parent, QLineEdit* box) : QFrame(parent), box_(box) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QFrame::resizeEvent(event);
        // Of the 17 pixels, 6 lie to the left of the box and 11 to its right. The panel has no
        // layout, so the box must be placed anew at every resize.
        box_->setGeometry(6, 3, width() - 17, 21);
    }

private:
    QLineEdit* box_;
};

} // namespace

TImageEditor::TImageEditor(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ImageEditor"));
    setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    toolBar_ = new QToolBar(QStringLiteral("Picture Toolbar"), this);
    toolBar_->setObjectName(QStringLiteral("tbPicture"));
    toolBar_->setWindowTitle(QStringLiteral("Picture Toolbar"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The flag marks the buttons that SetIsReadOnly hides. Save and Copy merely read the picture,
    // so they stay in a read-only editor.
    addButton("tbOpen", "Open", "document-open", true, &TImageEditor::OpenClick);
    addButton("tbSave", "Save", "document-save-as", false, &TImageEditor::SaveClick);
    addButton("tbCopy", "Copy", "edit-copy", false, &TImageEditor::CopyClick);
    addButton("tbPaste", "Paste", "edit-paste", true, &TImageEditor::PasteClick);
    addButton("tbCut", "Cut", "edit-cut", true, &TImageEditor::CutClick);
    addButton("tbRotate", "Rotate", "object-rotate-right", true, &TImageEditor::RotateClick);
    addButton("tbFlip", "Flip", "object-flip-horizontal", true, &TImageEditor::FlipClick);
    addButton("tbThumbnails", "Thumbnails", "view-preview", true, &TImageEditor::ThumbnailsClick);
    addButton("tbScan", "Scan", "scanner", true, &TImageEditor::ScanClick);
    addButton("tbScanSelect", "Select Scanner", "preferences-devices-scanner", true,
              &TImageEditor::ScanSelectClick);
    // Hidden until SetShowToolBar asks for it.
    toolBar_->setVisible(false);
    layout->addWidget(toolBar_);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("pnClient"));
    auto* clientLayout = new QHBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    picture_ = new PictureBox(client);
    picture_->setObjectName(QStringLiteral("dbiPicture"));
    thumbnails_ = new QListWidget(client);
    thumbnails_->setObjectName(QStringLiteral("lvThumbnails"));
    thumbnails_->setViewMode(QListView::IconMode);
    thumbnails_->setIconSize(QSize(thumbnailSize, thumbnailSize));
    thumbnails_->setResizeMode(QListView::Adjust);
    // 64 * 2 + 24 = 152 pixels: two icons side by side and some space around them.
    thumbnails_->setFixedWidth(thumbnailSize * 2 + 24);
    thumbnails_->hide();
    connect(thumbnails_, &QListWidget::itemActivated, this,
            [this] { RunUserAction([this] { ThumbnailChosen(); }); });
    clientLayout->addWidget(picture_, 1);
    clientLayout->addWidget(thumbnails_);
    layout->addWidget(client, 1);

    // Made without a parent because the panel wants the box in its constructor; setParent below
    // then hands it to the panel, which owns it from there on.
    description_ = new QLineEdit;
    auto* bottom = new BottomPanel(this, description_);
    bottom->setObjectName(QStringLiteral("pnBottom"));
    bottom->setFrameShape(QFrame::Box);
    bottom->setFixedHeight(bottomHeight);
    description_->setParent(bottom);
    description_->setObjectName(QStringLiteral("dbeDescription"));
    descriptionLabel_ = new QLabel(QStringLiteral("Description"), bottom);
    descriptionLabel_->setObjectName(QStringLiteral("lbDescription"));
    QFont font = descriptionLabel_->font();
    font.setBold(true);
    font.setPixelSize(11);
    descriptionLabel_->setFont(font);
    descriptionLabel_->setForegroundRole(QPalette::WindowText);
    descriptionLabel_->move(6, 24);
    descriptionLabel_->adjustSize();
    layout->addWidget(bottom);
}

TImageEditor::~TImageEditor() = default;

const QString& TImageEditor::PictureFilter()
{
    static const QString filter = QStringLiteral(
        "all images|*.jpg;*.bmp;*.gif;*.tif;*.ico;*.png|jpeg|*.jpg|bitmap|*.bmp|gif|*.gif|"
        "tif|*.tif|png|*.png|icon|*.ico");
    return filter;
}

// Adds one button and connects it to a member function of this class. The handler pointer is
// copied into the slot, and an editing button is also remembered in editingButtons_ for
// SetIsReadOnly.
QAction* TImageEditor::addButton(const char* name, const char* text, const char* icon, bool editing,
                                 void (TImageEditor::*handler)())
{
    QAction* action =
        toolBar_->addAction(QIcon::fromTheme(QLatin1String(icon)), QLatin1String(text));
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this,
            [this, handler] { RunUserAction([this, handler] { (this->*handler)(); }); });
    if (editing)
        editingButtons_ << action;
    return action;
}

// Source and field may be set in either order: bindDescription does nothing until both are there.
void TImageEditor::SetDescDataSource(DataSource* source)
{
    descSource_ = source;
    bindDescription();
}

void TImageEditor::SetDescDataField(const QString& name)
{
    descField_ = name;
    bindDescription();
}

// Reads the picture again at once. An edit not yet stored is lost, because loadData replaces the
// image and clears the modified mark.
void TImageEditor::SetImageDatasource(DataSource* source)
{
    imageSource_ = source;
    showStoredPicture();
}

void TImageEditor::SetImageDataField(const QString& name)
{
    imageField_ = name;
    showStoredPicture();
}

void TImageEditor::bindDescription()
{
    // Passes on readOnly_, which may have been set before there was a binding.
    if (descSource_ && !descField_.isEmpty())
        Binder::bind(description_, descSource_, descField_)->setReadOnly(readOnly_);
}

void TImageEditor::showStoredPicture()
{
    DataSet* dataSet = DataSource::dataSetOf(imageSource_);
    // No data set, a closed one, no field name, a field not found and a null value all end as
    // empty bytes, which loadData takes as no picture.
    const Field* field = dataSet && dataSet->isOpen() && !imageField_.isEmpty()
                             ? dataSet->findField(imageField_)
                             : nullptr;
    // The answer is not used: stored bytes that cannot be decoded leave the box empty but
    // unmodified, so StorePicture does not overwrite them.
    picture_->loadData(field && !field->isNull() ? field->value().toByteArray() : QByteArray());
}

void TImageEditor::SetIsReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    // A bound line edit is switched through its link, an unbound one directly; bindDescription
    // brings the state along when the binding comes later.
    if (FieldLink* link = FieldLink::of(description_))
        link->setReadOnly(readOnly);
    else
        description_->setReadOnly(readOnly);
    for (QAction* button : editingButtons_)
        button->setVisible(!readOnly);
    // Activating a thumbnail replaces the picture, so an open list has to go together with its
    // button.
    if (readOnly)
        thumbnails_->hide();
}

void TImageEditor::SetShowToolBar(bool show)
{
    toolBar_->setVisible(show);
}

// Writes the picture to the field if it was edited. An untouched one is left alone, which also
// spares it another lossy JPEG pass. The modified mark is not cleared here, so a second call
// writes the picture again.
void TImageEditor::StorePicture()
{
    DataSet* dataSet = DataSource::dataSetOf(imageSource_);
    if (readOnly_ || !picture_->isModified() || !dataSet)
        return;
    Field& field = dataSet->fieldByName(imageField_);
    // Raises before the field is touched, so the stored picture stays.
    const QByteArray jpeg = picture_->jpeg();
    // jpeg() raises on failure, so empty bytes mean an empty box, as after Cut: the field is
    // cleared.
    if (jpeg.isEmpty())
        field.clear();
    else
        field.setValue(jpeg);
}

// Reads a file into the box; true when the picture was taken. On failure it warns and the picture
// shown before stays.
bool TImageEditor::LoadFile(const QString& path)
{
    QImageReader reader(path);
    // Turns the picture as its orientation tag says, so a photo taken upright is also shown and
    // stored upright.
    reader.setAutoTransform(true);
    // Asked before the pixels are read, so that the message below can name the size even when
    // read() fails. Formats that do not tell it give an invalid size.
    const QSize size = reader.size();
    const QImage image = reader.read();
    if (image.isNull()) {
        // A picture too large to hold in memory is readable, only not here: name its size.
        const qint64 maxPixels = qint64(QImageReader::allocationLimit()) * 1024 * 1024 / 4;
        // The limit counts megabytes and a pixel is taken as 4 bytes: 256 allows 67108864 pixels,
        // shown as 67 million, so 10000 x 8000 is too large. A limit of 0 means no limit and leads
        // to the other message. The product is formed in qint64 because two int sides could
        // overflow.
        if (size.isValid() && maxPixels > 0 && qint64(size.width()) * size.height() > maxPixels)
            Messages::warning(QStringLiteral("The picture in %1 is %2 x %3 pixels, larger than "
                                             "this editor can open (at most %4 million "
                                             "pixels).")
                                  .arg(QDir::toNativeSeparators(path))
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(maxPixels / 1000000));
        else
            Messages::warning(QStringLiteral("The file %1 holds no picture this editor can read.")
                                  .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return TakePicture(image);
}

// The common way in for files, the clipboard and scans. A picture with too long a side is refused
// here, while the old one is still in the box, rather than later when StorePicture writes the
// JPEG. Callers rule out a null image first: it would pass the check, empty the box and count as
// an edit.
bool TImageEditor::TakePicture(const QImage& image)
{
    if (const QString why = PictureBox::whyNotStorable(image); !why.isEmpty()) {
        Messages::warning(why);
        return false;
    }
    picture_->setImage(image);
    return true;
}

void TImageEditor::OpenClick()
{
    FileRequest request;
    request.caption = QStringLiteral("Open Picture");
    request.filter = PictureFilter();
    const QString path = FileDialogs::openFileName(this, request);
    if (!path.isEmpty())
        LoadFile(path);
}

void TImageEditor::SaveClick()
{
    if (picture_->image().isNull())
        return;
    FileRequest request;
    request.caption = QStringLiteral("Save Picture");
    request.filter = PictureFilter();
    const QString path = FileDialogs::saveFileName(this, request);
    // QImage chooses the format by the suffix of the name; without one, or with one Qt cannot
    // write, saving fails and the warning appears. The field and the modified mark are not
    // touched.
    if (!path.isEmpty() && !picture_->image().save(path))
        Messages::warning(QStringLiteral("The picture could not be saved as %1.")
                              .arg(QDir::toNativeSeparators(path)));
}

void TImageEditor::CopyClick()
{
    if (!picture_->image().isNull())
        QApplication::clipboard()->setImage(picture_->image());
}

void TImageEditor::PasteClick()
{
    const QImage pasted = QApplication::clipboard()->image();
    if (!pasted.isNull())
        TakePicture(pasted);
}

void TImageEditor::CutClick()
{
    if (picture_->image().isNull())
        return;
    // Copied before the box is emptied. The null image goes in through setImage and so counts as
    // an edit, which makes StorePicture clear the field.
    QApplication::clipboard()->setImage(picture_->image());
    picture_->setImage(QImage());
}

// Goes straight to the PictureBox without TakePicture's check: a quarter turn swaps the sides and
// a flip keeps them, so a picture within the limit stays within it.
void TImageEditor::RotateClick()
{
    picture_->rotate90();
}

void TImageEditor::FlipClick()
{
    picture_->flip();
}

void TImageEditor::ThumbnailsClick()
{
    // The button is a toggle: with the list open it closes it, otherwise it asks for a folder and
    // fills the list anew.
    if (thumbnails_->isVisible()) {
        thumbnails_->hide();
        return;
    }
    FileRequest request;
    request.caption = QStringLiteral("Thumbnails of a Folder");
    request.proposedPath = QDir::homePath();
    const QString folder = FileDialogs::folderName(this, request);
    if (folder.isEmpty())
        return;
    thumbnails_->clear();
    // The patterns match without regard to case, so IMG.JPG is found as well.
    const QFileInfoList files =
        QDir(folder).entryInfoList(pictureFiles, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files.mid(0, mostThumbnails)) {
        QImageReader reader(file.filePath());
        const QSize size = reader.size();
        // Scaled while reading, so the full picture need not be kept: 4000 x 3000 becomes 64 x 48.
        // Where the size is not known the picture is read whole.
        if (size.isValid())
            reader.setScaledSize(size.scaled(thumbnailSize, thumbnailSize, Qt::KeepAspectRatio));
        const QImage small = reader.read();
        // Unreadable files are left out but still count towards the 200.
        if (small.isNull())
            continue;
        auto* item =
            new QListWidgetItem(QIcon(QPixmap::fromImage(small)), file.fileName(), thumbnails_);
        // The entry shows the bare file name; ThumbnailChosen needs the full path to load it.
        item->setData(Qt::UserRole, file.filePath());
    }
    thumbnails_->show();
}

void TImageEditor::ThumbnailChosen()
{
    if (QListWidgetItem* item = thumbnails_->currentItem())
        LoadFile(item->data(Qt::UserRole).toString());
}

void TImageEditor::ScanClick()
{
    ImageScanner& scanner = ImageScanner::active();
    const QList<ScannerDevice> devices = scanner.devices();
    if (devices.isEmpty()) {
        Messages::information(QStringLiteral("No scanner was found."));
        return;
    }
    // The devices are listed anew for each scan, since the chosen one may have been unplugged. If
    // it is gone, or none was chosen yet, the first one scans.
    const bool chosenThere = std::any_of(devices.begin(), devices.end(),
                                         [this](const auto& d) { return d.name == scanner_; });
    // A failed scan raises here, so the picture in the box stays as it was.
    const QImage scanned = scanner.scan(chosenThere ? scanner_ : devices.first().name);
    if (!scanned.isNull())
        TakePicture(scanned);
}

void TImageEditor::ScanSelectClick()
{
    const QList<ScannerDevice> devices = ImageScanner::active().devices();
    if (devices.isEmpty()) {
        Messages::information(QStringLiteral("No scanner was found."));
        return;
    }
    // With a single scanner there is nothing to ask; it is taken without a message.
    if (devices.size() == 1) {
        scanner_ = devices.first().name;
        return;
    }
    QStringList names;
    // The device name in brackets tells two scanners of the same model apart, and so keeps the
    // entries distinct for the search below.
    for (const ScannerDevice& device : devices)
        names << device.description + QStringLiteral(" (") + device.name + QLatin1Char(')');
    bool ok = false;
    const QString picked = QInputDialog::getItem(this, QStringLiteral("Select Scanner"),
                                                 QStringLiteral("Scanner"), names, 0, false, &ok);
    // The list is not editable, so the answer is one of names; names and devices have the same
    // order, so its index leads to the device. After a cancel the earlier choice stays.
    if (ok)
        scanner_ = devices.at(names.indexOf(picked)).name;
}

} // namespace fire
