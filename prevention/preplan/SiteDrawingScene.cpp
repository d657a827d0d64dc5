/*
 * Lets the user draw on a site plan with the mouse, one tool at a time, with undo. A press starts
 * a shape or places a text or symbol, moves stretch the shape, and the release hands it to
 * addDrawnItem, which gives it a kind and a z value and pushes it on the undo stack. Adding,
 * deleting and moving go through commands on that stack, which hold raw item pointers. An item
 * belongs to the scene while it is in it, and to a command while it is out.
 */
#include "prevention/preplan/SiteDrawingScene.h"

#include "prevention/preplan/SiteDrawingFormat.h"

#include <QBuffer>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QInputDialog>
#include <QPen>
#include <QUndoCommand>

namespace fire {

namespace {

const QPen drawingPen(QColor(Qt::black), 2);

// Items put into the drawing; undone, they leave it and the command keeps them.
class AddDrawingItems : public QUndoCommand {
public:
    // inScene tells whether the items are already there. Pushing a command runs redo at once, and
    // a shape drawn by dragging must not be added a second time.
    AddDrawingItems(QGraphicsScene& scene, QList<QGraphicsItem*> items, bool inScene)
        : QUndoCommand(QStringLiteral("Add")), scene_(scene), items_(std::move(items)),
          inScene_(inScene)
    {
    }
    ~AddDrawingItems() override
    {
        // The scene deletes the items it holds, so only items taken out are deleted here. Add an
        // item, delete it, then clear the stack: the delete command has inScene_ false and frees
        // it, while the add command still has true and leaves it alone.
        if (!inScene_)
            qDeleteAll(items_);
    }
    void redo() override
    {
        if (!inScene_)
            for (QGraphicsItem* item : items_)
                scene_.addItem(item);
        inScene_ = true;
    }
    void undo() override
    {
        for (QGraphicsItem* item : items_)
            scene_.removeItem(item);
        inScene_ = false;
    }

protected:
    QGraphicsScene& scene_;
    QList<QGraphicsItem*> items_;
    bool inScene_;
};

// The same, the other way round.
class RemoveDrawingItems : public QUndoCommand {
public:
    // inScene_ starts true because the items are still in the scene; the push then runs redo,
    // which takes them out.
    RemoveDrawingItems(QGraphicsScene& scene, QList<QGraphicsItem*> items)
        : QUndoCommand(QStringLiteral("Delete")), scene_(scene), items_(std::move(items))
    {
    }
    ~RemoveDrawingItems() override
    {
        if (!inScene_)
            qDeleteAll(items_);
    }
    void redo() override
    {
        for (QGraphicsItem* item : items_)
            scene_.removeItem(item);
        inScene_ = false;
    }
    void undo() override
    {
        for (QGraphicsItem* item : items_)
            scene_.addItem(item);
        inScene_ = true;
    }

private:
    QGraphicsScene& scene_;
    QList<QGraphicsItem*> items_;
    bool inScene_ = true;
};

// Does not own its items. They stay alive because commands are undone and redone in order, so an
// item is back in the scene before a move of it is replayed.
class MoveDrawingItems : public QUndoCommand {
public:
    MoveDrawingItems(QHash<QGraphicsItem*, QPointF> from, QHash<QGraphicsItem*, QPointF> to)
        : QUndoCommand(QStringLiteral("Move")), from_(std::move(from)), to_(std::move(to))
    {
    }
    // The first run, from the push, sets positions that the items already have after the drag.
    void redo() override { place(to_); }
    void undo() override { place(from_); }

private:
    static void place(const QHash<QGraphicsItem*, QPointF>& where)
    {
        for (auto it = where.cbegin(); it != where.cend(); ++it)
            it.key()->setPos(it.value());
    }
    QHash<QGraphicsItem*, QPointF> from_;
    QHash<QGraphicsItem*, QPointF> to_;
};

} // namespace

SiteDrawingScene::SiteDrawingScene(QObject* parent) : QGraphicsScene(parent)
{
    setSceneRect(0, 0, 1100, 850);
    // Held as a replaceable function, so the text can come from something other than a modal
    // dialog. A blank answer places nothing.
    askText = []() {
        return QInputDialog::getText(nullptr, QStringLiteral("Kestrova Diagram Tool"),
                                     QStringLiteral("Text"));
    };
}

void SiteDrawingScene::setTool(Tool tool, SiteSymbolItem::Kind symbol)
{
    tool_ = tool;
    symbol_ = symbol;
    // The tool works through flags on each item, so every drawn item is updated on a change of
    // tool.
    for (QGraphicsItem* item : drawnItems())
        prepare(item);
    if (tool != Tool::Select && tool != Tool::Move)
        clearSelection();
}

void SiteDrawingScene::prepare(QGraphicsItem* item) const
{
    const bool picking = tool_ == Tool::Select || tool_ == Tool::Move;
    item->setFlag(QGraphicsItem::ItemIsSelectable, picking);
    item->setFlag(QGraphicsItem::ItemIsMovable, tool_ == Tool::Move);
}

// Brings items that entered the scene without addDrawnItem, for example through
// SiteDrawingFormat::Read, in line with the current tool. Until then they cannot be selected or
// moved.
void SiteDrawingScene::adoptItems()
{
    for (QGraphicsItem* item : drawnItems())
        prepare(item);
}

QList<QGraphicsItem*> SiteDrawingScene::drawnItems() const
{
    QList<QGraphicsItem*> drawn;
    for (QGraphicsItem* item : items(Qt::AscendingOrder))
        if (!item->parentItem() && !item->data(SiteDrawingFormat::KindKey).toString().isEmpty())
            drawn << item;
    return drawn;
}

void SiteDrawingScene::addDrawnItem(QGraphicsItem* item, const QString& kind)
{
    item->setData(SiteDrawingFormat::KindKey, kind);
    const QList<QGraphicsItem*> drawn = drawnItems();
    // The last drawn item is the topmost, so with a top z of 4 the new one gets 5. A dragged shape
    // is already in the scene and counts itself: alone in the drawing it gets 1, while a first
    // text or symbol gets 0.
    item->setZValue(drawn.isEmpty() ? 0 : drawn.last()->zValue() + 1);
    prepare(item);
    undo_.push(new AddDrawingItems(*this, {item}, item->scene() == this));
}

void SiteDrawingScene::insertPicture(const QImage& image, const QPointF& at)
{
    if (image.isNull())
        return;
    // Large pictures come in at most half the drawing's width; the full picture is kept.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto* picture = new QGraphicsPixmapItem(QPixmap::fromImage(image));
    picture->setData(SiteDrawingFormat::PictureKey, png);
    picture->setTransformationMode(Qt::SmoothTransformation);
    const qreal widest = sceneRect().width() / 2;
    // In a scene 1100 wide the limit is 550, so a picture 2200 pixels wide gets scale 0.25 and one
    // of 550 or less keeps its size.
    if (image.width() > widest)
        picture->setScale(widest / image.width());
    picture->setPos(at);
    addDrawnItem(picture, QStringLiteral("picture"));
}

void SiteDrawingScene::deleteSelected()
{
    QList<QGraphicsItem*> chosen;
    // A child leaves and returns with its parent, so only top-level items go into the command.
    for (QGraphicsItem* item : selectedItems())
        if (!item->parentItem())
            chosen << item;
    if (!chosen.isEmpty())
        undo_.push(new RemoveDrawingItems(*this, chosen));
}

void SiteDrawingScene::clearDrawing()
{
    // The commands, drawing_ and moving_ all point at items, so they are emptied before clear()
    // deletes those in the scene. Clearing the stack also frees the items that were undone or
    // deleted, which the scene no longer holds.
    undo_.clear();
    drawing_ = nullptr;
    moving_.clear();
    clear();
}

void SiteDrawingScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || tool_ == Tool::Select || tool_ == Tool::Move) {
        // The base class goes first because it decides what this press selects. The positions
        // noted afterwards are those from before the drag, which mouseReleaseEvent compares with.
        QGraphicsScene::mousePressEvent(event);
        moving_.clear();
        if (tool_ == Tool::Move)
            for (QGraphicsItem* item : selectedItems())
                moving_.insert(item, item->pos());
        return;
    }
    from_ = event->scenePos();
    switch (tool_) {
    case Tool::Line: {
        auto* line = new QGraphicsLineItem(QLineF(from_, from_));
        line->setPen(drawingPen);
        drawing_ = line;
        break;
    }
    case Tool::Rectangle: {
        auto* rect = new QGraphicsRectItem(QRectF(from_, from_));
        rect->setPen(drawingPen);
        drawing_ = rect;
        break;
    }
    case Tool::Ellipse: {
        auto* ellipse = new QGraphicsEllipseItem(QRectF(from_, from_));
        ellipse->setPen(drawingPen);
        drawing_ = ellipse;
        break;
    }
    case Tool::Text: {
        const QString typed = askText ? askText().trimmed() : QString();
        if (!typed.isEmpty()) {
            auto* text = new QGraphicsSimpleTextItem(typed);
            text->setPos(from_);
            addDrawnItem(text, QStringLiteral("text"));
        }
        // Text and symbols are complete on the press, so they return before the addItem below, and
        // drawing_ stays null for the move and release that follow.
        return;
    }
    case Tool::Symbol: {
        auto* symbol = new SiteSymbolItem(symbol_);
        symbol->setPos(from_);
        addDrawnItem(symbol, QStringLiteral("symbol"));
        return;
    }
    default:
        return;
    }
    // Added straight to the scene so that it shows while it is dragged. It reaches the undo stack
    // on release, so the whole drag is one undo step.
    addItem(drawing_);
}

void SiteDrawingScene::updateShape(const QPointF& to)
{
    // A drag up or to the left would give a negative size. From 100,80 to 40,20 the area becomes
    // 40,20 with width and height 60. A line keeps its two ends as they were drawn.
    const QRectF area = QRectF(from_, to).normalized();
    if (auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(drawing_))
        line->setLine(QLineF(from_, to));
    else if (auto* rect = qgraphicsitem_cast<QGraphicsRectItem*>(drawing_))
        rect->setRect(area);
    else if (auto* ellipse = qgraphicsitem_cast<QGraphicsEllipseItem*>(drawing_))
        ellipse->setRect(area);
}

void SiteDrawingScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (drawing_) {
        updateShape(event->scenePos());
        return;
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void SiteDrawingScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (drawing_) {
        updateShape(event->scenePos());
        QGraphicsItem* shape = drawing_;
        drawing_ = nullptr;
        // A click without a drag draws nothing.
        if (QLineF(from_, event->scenePos()).length() < 2) {
            removeItem(shape);
            delete shape;
            return;
        }
        // Only the line, rectangle and ellipse tools set drawing_, so what is left is an ellipse.
        const QString kind = tool_ == Tool::Line        ? QStringLiteral("line")
                             : tool_ == Tool::Rectangle ? QStringLiteral("rect")
                                                        : QStringLiteral("ellipse");
        addDrawnItem(shape, kind);
        return;
    }
    QGraphicsScene::mouseReleaseEvent(event);
    if (tool_ == Tool::Move && !moving_.isEmpty()) {
        QHash<QGraphicsItem*, QPointF> moved;
        for (auto it = moving_.cbegin(); it != moving_.cend(); ++it)
            moved.insert(it.key(), it.key()->pos());
        // A click that moved nothing leaves both tables equal and adds no empty step to the undo
        // stack.
        if (moved != moving_)
            undo_.push(new MoveDrawingItems(moving_, moved));
        moving_.clear();
    }
}

} // namespace fire
