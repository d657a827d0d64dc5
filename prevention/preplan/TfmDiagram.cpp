/*
 * Lets the user draw on a scene and keeps the result as one DIAGRAM blob. The caller sets the
 * database and an id or the new-drawing flag, then shows the window; the first show loads the row
 * through DrawingStream and SiteDrawingFormat into scene_. Changes recorded on the scene's undo
 * stack set modified_ and hasContent_. Exit, accept and reject all run finish(), which saves when
 * modified_ is set. keepStored_ overrides both flags: while it is set, btSaveClick writes nothing.
 */
#include "prevention/preplan/TfmDiagram.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Field.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "prevention/preplan/DrawingStream.h"
#include "prevention/preplan/SiteDrawingFormat.h"
#include "prevention/preplan/TfmDiagramSize.h"
#include "ui_TfmDiagram.h"

#include <QActionGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace fire {

namespace {

constexpr int diagramHelp = 525;

const QString unreadableDrawing = QStringLiteral(
    "This drawing was made with another drawing program and cannot be shown here. It is kept "
    "in the database as it is and will not be changed. Choose \"New\" to start a new drawing "
    "for this occupancy.");

} // namespace

TfmDiagram::TfmDiagram(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfmDiagram>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", diagramHelp);
    tqDiagram.setObjectName(QStringLiteral("tqDiagram"));
    tqDiagram.setSql(QStringLiteral("select * from diagrams\nWHERE DIAGRAM_ID = :DIAGRAM_ID;"));
    uDiagram.describe(
        {QStringLiteral("DIAGRAMS"), {QStringLiteral("DIAGRAM_ID")}, {QStringLiteral("DIAGRAM")}});
    tqDiagram.setUpdateObject(&uDiagram);
    // The database name is read when a row is added, not here, because SetDataBaseName is called
    // after construction.
    tqDiagram.onNewRecord = [this](DataSet& row) {
        field(row, "DIAGRAM_ID").setValue(nextKey(tqDiagram.databaseName(), "GET_DIAGRAMID"));
    };
    ui->gvDrawing->setScene(&scene_);
    ui->gvDrawing->setRenderHint(QPainter::Antialiasing);
    ui->gvDrawing->setContextMenuPolicy(Qt::CustomContextMenu);
    buildMenus();
    buildTools();
    connect(ui->gvDrawing, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->exec(ui->gvDrawing->viewport()->mapToGlobal(at)); });
    // Undoing back to the clean position does not reset the flags, so a drawing changed and then
    // fully undone is still written on closing. Clearing the stack leaves it clean and marks
    // nothing.
    connect(&scene_.undoStack(), &QUndoStack::indexChanged, this, [this]() {
        if (!scene_.undoStack().isClean()) {
            modified_ = true;
            hasContent_ = true;
        }
    });
}

TfmDiagram::~TfmDiagram() = default;

QAction* TfmDiagram::Action(const char* name) const
{
    return findChild<QAction*>(QLatin1String(name));
}

void TfmDiagram::buildMenus()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mmDiagram"));
    layout()->setMenuBar(bar);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    // The object name set here is what Action() finds the entry by; the handler is a member
    // pointer called inside RunUserAction.
    const auto add = [this](QMenu* menu, const char* name, const char* text,
                            void (TfmDiagram::*handler)()) {
        QAction* action = menu->addAction(QLatin1String(text));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this,
                [this, handler]() { RunUserAction([&]() { (this->*handler)(); }); });
        return action;
    };
    add(file, "New1", "&New", &TfmDiagram::New1Click);
    QAction* load = add(file, "Load1", "&Load", &TfmDiagram::btLoadClick);
    // Hidden here; FormShow runs the same loading when the window first appears.
    load->setVisible(false);
    // Entries in drawingActions_ are switched off for an unreadable drawing. New, Print,
    // Properties and Exit stay out of the list, so New remains available to leave that state.
    drawingActions_ << add(file, "Save1", "&Save", &TfmDiagram::Save1Click);
    add(file, "Print2", "&Print", &TfmDiagram::Print2Click);
    add(file, "Print1", "P&roperties", &TfmDiagram::Print1Click);
    file->addSeparator();
    add(file, "Exit1", "E&xit", &TfmDiagram::Exit1Click);
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("pmDiagram"));
    drawingActions_ << add(popup_, "Paste1", "Paste", &TfmDiagram::Paste1Click);
    drawingActions_ << add(popup_, "InsertNew1", "Insert New", &TfmDiagram::InsertNew1Click);
}

void TfmDiagram::buildTools()
{
    // One exclusive group holds these tools and the symbols below, so checking a symbol unchecks
    // Line, for example.
    auto* tools = new QActionGroup(this);
    const struct {
        const char* name;
        const char* text;
        SiteDrawingScene::Tool tool;
    } toolList[] = {
        {"tbSelect", "Select", SiteDrawingScene::Tool::Select},
        {"tbMove", "Move", SiteDrawingScene::Tool::Move},
        {"tbLine", "Line", SiteDrawingScene::Tool::Line},
        {"tbRectangle", "Rectangle", SiteDrawingScene::Tool::Rectangle},
        {"tbEllipse", "Ellipse", SiteDrawingScene::Tool::Ellipse},
        {"tbText", "Text", SiteDrawingScene::Tool::Text},
    };
    for (const auto& entry : toolList) {
        QAction* action = ui->tbTools->addAction(QLatin1String(entry.text));
        action->setObjectName(QLatin1String(entry.name));
        action->setCheckable(true);
        action->setActionGroup(tools);
        connect(action, &QAction::triggered, this, [this, tool = entry.tool]() {
            scene_.setTool(tool);
            ui->gvDrawing->setDragMode(tool == SiteDrawingScene::Tool::Select
                                           ? QGraphicsView::RubberBandDrag
                                           : QGraphicsView::NoDrag);
        });
        drawingActions_ << action;
    }
    // setChecked does not emit triggered, so the handler above does not run, and the drag mode for
    // Select, the first action, is set by hand.
    tools->actions().first()->setChecked(true);
    ui->gvDrawing->setDragMode(QGraphicsView::RubberBandDrag);
    ui->tbTools->addSeparator();
    QAction* undo = scene_.undoStack().createUndoAction(this, QStringLiteral("Undo"));
    undo->setObjectName(QStringLiteral("tbUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = scene_.undoStack().createRedoAction(this, QStringLiteral("Redo"));
    redo->setObjectName(QStringLiteral("tbRedo"));
    redo->setShortcut(QKeySequence::Redo);
    ui->tbTools->addAction(undo);
    ui->tbTools->addAction(redo);
    QAction* remove = ui->tbTools->addAction(QStringLiteral("Delete"));
    remove->setObjectName(QStringLiteral("tbDelete"));
    connect(remove, &QAction::triggered, this, [this]() { scene_.deleteSelected(); });
    QAction* picture = ui->tbTools->addAction(QStringLiteral("Picture..."));
    picture->setObjectName(QStringLiteral("tbPicture"));
    connect(picture, &QAction::triggered, this,
            [this]() { RunUserAction([this]() { InsertNew1Click(); }); });
    drawingActions_ << undo << redo << remove << picture;

    for (const SiteSymbolItem::Kind kind : SiteSymbolItem::Kinds()) {
        QAction* action = ui->tbSymbols->addAction(SiteSymbolItem::Caption(kind));
        action->setObjectName(QStringLiteral("sym") + SiteSymbolItem::KindName(kind));
        action->setCheckable(true);
        action->setActionGroup(tools);
        connect(action, &QAction::triggered, this, [this, kind]() {
            scene_.setTool(SiteDrawingScene::Tool::Symbol, kind);
            ui->gvDrawing->setDragMode(QGraphicsView::NoDrag);
        });
        drawingActions_ << action;
    }
}

// A view that is not interactive passes no mouse or key input to the scene but can still be
// scrolled; keyPressEvent checks the same setting.
void TfmDiagram::enableDrawing(bool on)
{
    for (QAction* action : drawingActions_)
        action->setEnabled(on);
    ui->gvDrawing->setInteractive(on);
}

void TfmDiagram::SetDataBaseName(const QString& name)
{
    tqDiagram.setDatabaseName(name);
}

// Only sets the parameter. btLoadClick reads it when it opens the query, so this has to be called
// before the window is shown.
void TfmDiagram::SetDiagramId(int diagramId)
{
    tqDiagram.paramByName(QStringLiteral("DIAGRAM_ID")).setValue(diagramId);
}

void TfmDiagram::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        RunUserAction([this]() { FormShow(); });
}

// For a new drawing no query is opened and loadedId_ stays 0, which later makes btSaveClick append
// a row.
void TfmDiagram::FormShow()
{
    modified_ = false;
    if (newDrawing_) {
        // A new drawing counts as content from the start: closing it stores it.
        hasContent_ = true;
        modified_ = true;
        return;
    }
    btLoadClick();
}

void TfmDiagram::btLoadClick()
{
    if (!tqDiagram.isOpen())
        tqDiagram.open();
    // Without a row loadedId_ stays 0 and hasContent_ false: closing untouched stores nothing,
    // while anything drawn is saved under a new key.
    if (tqDiagram.isEmpty())
        return;
    // Set before the blob is read, so LoadedId() names the row even when its drawing cannot be
    // shown.
    loadedId_ = integer(tqDiagram, "DIAGRAM_ID");
    const QByteArray blob = field(tqDiagram, "DIAGRAM").value().toByteArray();
    QByteArray payload;
    // A drawing that cannot be read is kept as stored, and nothing is drawn over it.
    const auto keepStored = [this] {
        keepStored_ = true;
        enableDrawing(false);
    };
    if (!RunUserAction([&] { payload = DrawingStream::Read(blob); }, keepStored))
        return;
    // The compound file test comes first, so such a payload never reaches the format reader.
    if (DrawingStream::IsCompoundFile(payload) || !SiteDrawingFormat::Read(payload, scene_)) {
        keepStored();
        Messages::warning(unreadableDrawing);
        return;
    }
    scene_.adoptItems();
    // Clearing the history after loading keeps Undo from taking away what was read in.
    scene_.undoStack().clear();
    hasContent_ = true;
    // An opened drawing is written back when the window closes.
    modified_ = true;
}

void TfmDiagram::btSaveClick()
{
    if (keepStored_ || !hasContent_)
        return;
    const QByteArray blob = DrawingStream::Write(SiteDrawingFormat::Write(scene_));
    // A row saved in this window goes before the loaded one. A new drawing has 0 for both, so a
    // row is appended, say with key 87; the next save then has target 87 and edits that row.
    const int target = savedId_ ? savedId_ : loadedId_;
    // The query may still be closed or stand on another id, so it is reopened on the target before
    // editing.
    tqDiagram.close();
    tqDiagram.paramByName(QStringLiteral("DIAGRAM_ID")).setValue(target);
    tqDiagram.open();
    Transaction transaction(tqDiagram.database());
    if (target != 0 && !tqDiagram.isEmpty())
        tqDiagram.edit();
    else
        tqDiagram.append();
    field(tqDiagram, "DIAGRAM").setValue(blob);
    // Read before posting, while the row is current; onNewRecord has already filled the key of an
    // appended one.
    const int id = integer(tqDiagram, "DIAGRAM_ID");
    tqDiagram.post();
    transaction.commit();
    // Reached only after the commit: an exception before it leaves modified_ set, so finish()
    // tries the save again.
    savedId_ = id;
    loadedId_ = id;
    modified_ = false;
    scene_.undoStack().setClean();
}

// Empties the sheet. For a readable drawing loadedId_ is kept, so the next save overwrites that
// same row.
void TfmDiagram::New1Click()
{
    // A drawing that could not be read stays as it is; the new one gets a row of its own.
    if (keepStored_) {
        keepStored_ = false;
        // savedId_ is still 0 too, because saving was blocked, so the next save appends a row.
        loadedId_ = 0;
        enableDrawing(true);
    }
    scene_.clearDrawing();
    hasContent_ = true;
    modified_ = true;
}

void TfmDiagram::Save1Click()
{
    btSaveClick();
}

void TfmDiagram::Print2Click()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    // Without rectangles render() fits the whole sheet to the page and keeps its proportions.
    scene_.render(&painter);
}

void TfmDiagram::Print1Click()
{
    TfmDiagramSize dialog(this);
    dialog.SetSheet(scene_.sceneRect().size());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QSizeF sheet = dialog.Sheet();
    // The dialog works in whole numbers, so a width of 800.4 comes back as 800 and counts as
    // changed on OK.
    if (sheet == scene_.sceneRect().size())
        return;
    scene_.setSceneRect(QRectF(QPointF(0, 0), sheet));
    // The size is set directly on the scene and not as an undo step, so the flags are set here,
    // except for a kept drawing.
    if (!keepStored_) {
        modified_ = true;
        hasContent_ = true;
    }
}

// Places the clipboard's picture at the middle of the visible part of the sheet, mapping the
// viewport's centre to scene coordinates so that scrolling is allowed for.
void TfmDiagram::Paste1Click()
{
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    if (!clipboard || !clipboard->hasImage())
        return;
    scene_.insertPicture(qvariant_cast<QImage>(clipboard->imageData()),
                         ui->gvDrawing->mapToScene(ui->gvDrawing->viewport()->rect().center()));
}

void TfmDiagram::InsertNew1Click()
{
    FileRequest request;
    request.caption = QStringLiteral("Insert Picture");
    request.filter =
        QStringLiteral("Pictures (*.png;*.jpg;*.jpeg;*.bmp;*.gif)|*.png;*.jpg;*.jpeg;*.bmp;*.gif");
    const QString path = FileDialogs::openFileName(this, request);
    if (path.isEmpty())
        return;
    const QImage image(path);
    // QImage is null when the file is missing or cannot be decoded; stopping here keeps an empty
    // picture out of the scene.
    if (image.isNull()) {
        Messages::warning(QStringLiteral("\"%1\" holds no picture that can be read.").arg(path));
        return;
    }
    scene_.insertPicture(image, QPointF(20, 20));
}

void TfmDiagram::Exit1Click()
{
    finish();
}

void TfmDiagram::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && ui->gvDrawing->isInteractive()) {
        scene_.deleteSelected();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The common end of Exit, accept() and reject(). It calls QDialog::done because accept() would
// lead back here, and finished_ keeps a second call from saving or closing again.
void TfmDiagram::finish()
{
    if (finished_)
        return;
    // Saved when anything is to be written; a failing save is shown, and the window still
    // ends with OK.
    if (modified_)
        RunUserAction([this]() { btSaveClick(); });
    finished_ = true;
    tqDiagram.close();
    QDialog::done(QDialog::Accepted);
}

void TfmDiagram::accept()
{
    finish();
}

// Escape and the window's close button arrive here, so they save as Exit does and do not discard
// changes.
void TfmDiagram::reject()
{
    finish();
}

} // namespace fire
