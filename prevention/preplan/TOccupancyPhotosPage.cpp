/*
 * Shows the occupancy's photographs as a grid of icons and keeps the folder of its pictures. The
 * list view reads tqPhotos through model_, and before an edit or delete chooseCurrent() moves the
 * query to the picture chosen in the view, because the editor and the deletion work on the query's
 * current row. ImageForm edits that row and its SaveStep writes it. The folder is handled apart,
 * through the separate query tqPath, which Load() reads and SpeedButton2Click() writes.
 */
#include "prevention/preplan/TOccupancyPhotosPage.h"

#include "incidents/data/IncidentSave.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/UserAction.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/preplan/OccupancyDetailRows.h"
#include "prevention/preplan/OccupancyPhotoModel.h"
#include "prevention/preplan/OccupancyPictureFolder.h"
#include "ui_TOccupancyPhotosPage.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QResizeEvent>

namespace fire {

namespace {

const QString photoFailure = QStringLiteral("The photograph could not be saved.");
constexpr int photoColumns = 6;
constexpr int photoRows = 3;

} // namespace

TOccupancyPhotosPage::TOccupancyPhotosPage(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TOccupancyPhotosPage>())
{
    ui->setupUi(this);
    TdmOccupancy& dm = *dmOccupancy;
    // The page owns the model as its parent; the view does not take ownership of it.
    model_ = new OccupancyPhotoModel(&dm.tqPhotos, this);
    QListView* view = ui->lvPhotos;
    view->setModel(model_);
    view->setViewMode(QListView::IconMode);
    view->setMovement(QListView::Static);
    view->setResizeMode(QListView::Adjust);
    view->setFlow(QListView::LeftToRight);
    view->setWrapping(true);
    view->setUniformItemSizes(true);
    view->setWordWrap(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Always there, so that the grid's width does not change with the number of photos.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The filter sits on the viewport, as the cells are measured from that and not from the page.
    // It is installed after model_ is set, because a resize leads to arrangeGrid(), which uses the
    // model.
    view->viewport()->installEventFilter(this);

    // Description and picture come from the same source, so the editor changes both in one row of
    // tqPhotos.
    ImageForm.DescDataSource = &dm.dsPhotos;
    ImageForm.ImageDatasource = &dm.dsPhotos;
    ImageForm.DescDataField = QStringLiteral("DESCRIPTION");
    ImageForm.ImageDataField = QStringLiteral("DIAGRAM");
    ImageForm.IsReadOnly = false;
    // The editor has posted the row: it is written at once.
    ImageForm.SaveStep = []() {
        IncidentSave::WriteGroups({{{&dmOccupancy->tqPhotos}, photoFailure}});
    };

    // Builds an action owned by the page and joined to its handler. The lambda copies the member
    // pointer, as the parameter is gone once this helper returns.
    const auto action = [this](const char* name, const char* text,
                               void (TOccupancyPhotosPage::*handler)()) {
        auto* a = new QAction(QLatin1String(text), this);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this,
                [this, handler]() { RunUserAction([&]() { (this->*handler)(); }); });
        return a;
    };
    InsertNewImage1 =
        action("InsertNewImage1", "&Insert New Image", &TOccupancyPhotosPage::InsertNewImage1Click);
    DeletePicture1 =
        action("DeletePicture1", "&Delete Image", &TOccupancyPhotosPage::DeletePicture1Click);
    EditImage1 = action("EditImage1", "&Edit Image", &TOccupancyPhotosPage::EditImage1Click);
    connect(view, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu acts on the picture it was opened over.
        const QModelIndex under = ui->lvPhotos->indexAt(at);
        // Opened over an empty spot, the menu leaves the current picture as it was, and edit or
        // delete then apply to that one.
        if (under.isValid())
            ui->lvPhotos->setCurrentIndex(under);
        QMenu menu(this);
        // The menu lasts for one showing, but the actions belong to the page and are used again
        // the next time.
        menu.addActions({InsertNewImage1, DeletePicture1, EditImage1});
        menu.exec(ui->lvPhotos->viewport()->mapToGlobal(at));
    });
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this]() { RunUserAction([this]() { EditImage1Click(); }); });
    connect(ui->SpeedButton2, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { SpeedButton2Click(); }); });
    connect(ui->SpeedButton3, &QPushButton::clicked, this,
            [this]() { RunUserAction([this]() { SpeedButton3Click(); }); });
}

// The Ui class must be complete where the unique_ptr deletes it.
TOccupancyPhotosPage::~TOccupancyPhotosPage() = default;

bool TOccupancyPhotosPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->lvPhotos->viewport() && event->type() == QEvent::Resize)
        arrangeGrid();
    // The resize is passed on, not consumed, so the view still lays itself out after the new cell
    // size is set.
    return QWidget::eventFilter(watched, event);
}

void TOccupancyPhotosPage::arrangeGrid()
{
    // Six pictures across and three down fill the view whatever its size.
    const QSize area = ui->lvPhotos->viewport()->size();
    const int spacing = ui->lvPhotos->spacing();
    // With a viewport of 640 by 480 and no spacing, a cell is 636 / 6 = 106 wide and 476 / 3 = 158
    // high, rounded down so that the row never gets too wide. Below the minimum of 40, fewer than
    // six may fit across.
    const QSize cell(qMax(40, (area.width() - 2 * spacing - 4) / photoColumns),
                     qMax(40, (area.height() - 2 * spacing - 4) / photoRows));
    const int textHeight = ui->lvPhotos->fontMetrics().height() * 2;
    // Two lines of text and a margin of 8 come off the height. In a cell of 106 by 158 with a line
    // height of 16, the picture gets 98 by 118.
    const QSize picture(cell.width() - 8, qMax(16, cell.height() - textHeight - 8));
    ui->lvPhotos->setGridSize(cell);
    ui->lvPhotos->setIconSize(picture);
    // The model is given the same size as the view's icons; the two must change together.
    model_->setPictureSize(picture);
}

void TOccupancyPhotosPage::Load()
{
    Query& path = dmOccupancy->tqPath;
    // Closed first, so that the query is read again for the occupancy now current and not left on
    // the one before.
    path.close();
    path.paramByName(QStringLiteral("OCCUP_ID")).setValue(dmOccupancy->OccupancyId);
    path.open();
    ui->dbePicturePath->setText(text(path, "PICTUREPATH"));
    path.close();
}

// Moves tqPhotos to the picture chosen in the view, taking the view's row number as the record
// number, both from zero. False means there is no row to act on. Without a valid choice the query
// stays where it is and the result is still true, so the caller acts on its current row.
bool TOccupancyPhotosPage::chooseCurrent()
{
    Query& photos = dmOccupancy->tqPhotos;
    if (!onRow(photos))
        return false;
    const QModelIndex chosen = ui->lvPhotos->currentIndex();
    // The row is checked against the count, as a choice in the view could lie beyond the records
    // there are.
    if (chosen.isValid() && chosen.row() < photos.recordCount())
        photos.setRecNo(chosen.row());
    return true;
}

void TOccupancyPhotosPage::openEditor()
{
    // What was last copied is not offered to the new picture.
    QGuiApplication::clipboard()->clear();
    ImageForm.Execute(this);
}

void TOccupancyPhotosPage::InsertNewImage1Click()
{
    Query& photos = dmOccupancy->tqPhotos;
    if (!photos.isOpen())
        photos.open();
    // The new row is current when the editor opens, so chooseCurrent() must not be called here: it
    // would move to an older picture.
    photos.append();
    openEditor();
}

void TOccupancyPhotosPage::EditImage1Click()
{
    if (!chooseCurrent())
        return;
    openEditor();
}

void TOccupancyPhotosPage::DeletePicture1Click()
{
    // Without this step the query's current row would go, which need not be the picture
    // highlighted.
    if (!chooseCurrent())
        return;
    OccupancyDetailRows::DeleteAtOnce(dmOccupancy->tqPhotos, photoFailure);
}

void TOccupancyPhotosPage::SpeedButton2Click()
{
    FileRequest request;
    request.caption = QStringLiteral("Select Your Picture Directory");
    request.proposedPath = ui->dbePicturePath->text();
    const QString chosen = FileDialogs::folderName(this, request);
    // An empty answer means no folder was chosen; the stored one stays.
    if (chosen.isEmpty())
        return;
    const QString folder = OccupancyPictureFolder::Cleaned(chosen);
    // Written at once, whatever becomes of the rest of the record.
    Query& path = dmOccupancy->tqPath;
    path.close();
    path.paramByName(QStringLiteral("OCCUP_ID")).setValue(dmOccupancy->OccupancyId);
    path.open();
    if (!onRow(path))
        return;
    path.edit();
    field(path, "PICTUREPATH").setValue(folder);
    path.post();
    // The occupancy's own later write finds its row with this folder, as stored here.
    Query& occupancy = dmOccupancy->tqViewOccupancy;
    // Done only when the record being edited is the same occupancy and already stored: a row still
    // being inserted has no earlier value to be found by. It must come before path is closed, as
    // the value is read from there.
    if (onRow(occupancy) && occupancy.state() != DataSetState::Insert &&
        field(occupancy, "OCCUP_ID").value() == field(path, "OCCUP_ID").value())
        occupancy.takeAsRead(QStringLiteral("PICTUREPATH"), field(path, "PICTUREPATH").value());
    path.close();
    ui->dbePicturePath->setText(folder);
}

void TOccupancyPhotosPage::SpeedButton3Click()
{
    // Opens the folder shown on the page, without asking the database again.
    OccupancyPictureFolder::Open(ui->dbePicturePath->text());
}

} // namespace fire
