#pragma once

#include "prevention/preplan/SiteSymbolItem.h"

#include <functional>
#include <QGraphicsScene>
#include <QHash>
#include <QUndoStack>

namespace fire {

// The site drawing being edited: the tool in hand draws lines, rectangles, ellipses, texts
// and pre-plan symbols, selects or moves items, and every change can be undone.
class SiteDrawingScene : public QGraphicsScene {
    Q_OBJECT

public:
    enum class Tool { Select, Move, Line, Rectangle, Ellipse, Text, Symbol };

    explicit SiteDrawingScene(QObject* parent = nullptr);

    Tool tool() const { return tool_; }
    void setTool(Tool tool, SiteSymbolItem::Kind symbol = SiteSymbolItem::Kind::Hydrant);
    QUndoStack& undoStack() { return undo_; }

    // Adds an item as one change that can be undone.
    void addDrawnItem(QGraphicsItem* item, const QString& kind);
    // A picture kept inside the drawing, at a point of the drawing.
    void insertPicture(const QImage& image, const QPointF& at);
    void deleteSelected();
    // Empties the drawing and forgets what could be undone.
    void clearDrawing();
    // The items drawn, in drawing order.
    QList<QGraphicsItem*> drawnItems() const;
    // Asks for the text a click with the text tool places; replaced by tests.
    std::function<QString()> askText;
    // Items read from a stored drawing take the current tool's handling.
    void adoptItems();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void prepare(QGraphicsItem* item) const;
    void updateShape(const QPointF& to);

    Tool tool_ = Tool::Select;
    SiteSymbolItem::Kind symbol_ = SiteSymbolItem::Kind::Hydrant;
    QUndoStack undo_;
    QGraphicsItem* drawing_ = nullptr;
    QPointF from_;
    QHash<QGraphicsItem*, QPointF> moving_;
};

} // namespace fire
