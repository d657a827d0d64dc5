/*
 * Turns the drawn items of a scene into compact JSON and back. Write walks the scene from bottom
 * to top and stores each top-level item that has a kind under KindKey; Read checks the header,
 * builds the items and only then replaces the scene's content. itemOf and itemFrom are two halves
 * of one format, so a key or type changed in one must be changed in the other. Reading sets
 * KindKey again, which is what lets a loaded item be saved later.
 */
#include "prevention/preplan/SiteDrawingFormat.h"

#include "prevention/preplan/SiteSymbolItem.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPen>
#include <QPixmap>

namespace fire {

namespace {

const QString drawingFormatName = QStringLiteral("fire-site-drawing");

QJsonObject penOf(const QPen& pen)
{
    return {{QStringLiteral("colour"), pen.color().name()},
            {QStringLiteral("width"), pen.widthF()}};
}

// A missing colour or width falls back to black and 2, the pen that new shapes are drawn with.
QPen penFrom(const QJsonObject& item)
{
    const QJsonObject pen = item.value(QStringLiteral("pen")).toObject();
    QPen result(QColor(pen.value(QStringLiteral("colour")).toString(QStringLiteral("#000000"))));
    result.setWidthF(pen.value(QStringLiteral("width")).toDouble(2));
    return result;
}

QJsonObject rectOf(const QRectF& r)
{
    return {{QStringLiteral("x"), r.x()},
            {QStringLiteral("y"), r.y()},
            {QStringLiteral("w"), r.width()},
            {QStringLiteral("h"), r.height()}};
}

QRectF rectFrom(const QJsonObject& item)
{
    return {item.value(QStringLiteral("x")).toDouble(), item.value(QStringLiteral("y")).toDouble(),
            item.value(QStringLiteral("w")).toDouble(), item.value(QStringLiteral("h")).toDouble()};
}

// The branch is picked by the item's class, but the stored type is its kind, and itemFrom goes by
// that type alone. The two must agree. An item of no known class gives an empty object, which
// Write leaves out.
QJsonObject itemOf(const QGraphicsItem* item)
{
    const QString kind = item->data(SiteDrawingFormat::KindKey).toString();
    QJsonObject stored;
    if (const auto* line = qgraphicsitem_cast<const QGraphicsLineItem*>(item)) {
        // A moved item keeps its old line and has a new pos. Adding them stores scene coordinates:
        // a line from 0,0 to 10,0 at pos 5,5 is written as 5,5 to 15,5 and read back with pos 0,0.
        const QLineF l = line->line().translated(line->pos());
        stored = {{QStringLiteral("x1"), l.x1()},
                  {QStringLiteral("y1"), l.y1()},
                  {QStringLiteral("x2"), l.x2()},
                  {QStringLiteral("y2"), l.y2()},
                  {QStringLiteral("pen"), penOf(line->pen())}};
    } else if (const auto* shape = dynamic_cast<const QAbstractGraphicsShapeItem*>(item);
               shape && (kind == QLatin1String("rect") || kind == QLatin1String("ellipse"))) {
        // The kind has to be tested as well as the class, because simple text items are shape
        // items too. The casts rely on the kind being true to the item.
        const QRectF r = kind == QLatin1String("rect")
                             ? static_cast<const QGraphicsRectItem*>(item)->rect()
                             : static_cast<const QGraphicsEllipseItem*>(item)->rect();
        stored = rectOf(r.translated(item->pos()));
        stored.insert(QStringLiteral("pen"), penOf(shape->pen()));
    } else if (const auto* text = qgraphicsitem_cast<const QGraphicsSimpleTextItem*>(item)) {
        stored = {{QStringLiteral("x"), text->x()},
                  {QStringLiteral("y"), text->y()},
                  {QStringLiteral("text"), text->text()},
                  {QStringLiteral("size"), text->font().pointSizeF()}};
    } else if (const auto* picture = qgraphicsitem_cast<const QGraphicsPixmapItem*>(item)) {
        // The bytes come from PictureKey and not from the pixmap, so a picture item without them
        // would be stored with no image.
        stored = {{QStringLiteral("x"), picture->x()},
                  {QStringLiteral("y"), picture->y()},
                  {QStringLiteral("scale"), picture->scale()},
                  {QStringLiteral("png"),
                   QString::fromLatin1(
                       picture->data(SiteDrawingFormat::PictureKey).toByteArray().toBase64())}};
    } else if (const auto* symbol = dynamic_cast<const SiteSymbolItem*>(item)) {
        stored = {{QStringLiteral("x"), symbol->x()},
                  {QStringLiteral("y"), symbol->y()},
                  {QStringLiteral("symbol"), SiteSymbolItem::KindName(symbol->kind())}};
    } else {
        return {};
    }
    stored.insert(QStringLiteral("type"), kind);
    stored.insert(QStringLiteral("z"), item->zValue());
    return stored;
}

// Builds an item that belongs to the caller until it is added to a scene. An unknown type or
// symbol gives null, and Read then skips that item and keeps the rest.
QGraphicsItem* itemFrom(const QJsonObject& stored)
{
    const QString type = stored.value(QStringLiteral("type")).toString();
    // A missing or non-numeric value reads as 0, which is why size and scale are used only when
    // above 0.
    const auto number = [&](const char* name) {
        return stored.value(QLatin1String(name)).toDouble();
    };
    QGraphicsItem* item = nullptr;
    if (type == QLatin1String("line")) {
        auto* line = new QGraphicsLineItem(number("x1"), number("y1"), number("x2"), number("y2"));
        line->setPen(penFrom(stored));
        item = line;
    } else if (type == QLatin1String("rect")) {
        auto* rect = new QGraphicsRectItem(rectFrom(stored));
        rect->setPen(penFrom(stored));
        item = rect;
    } else if (type == QLatin1String("ellipse")) {
        auto* ellipse = new QGraphicsEllipseItem(rectFrom(stored));
        ellipse->setPen(penFrom(stored));
        item = ellipse;
    } else if (type == QLatin1String("text")) {
        auto* text = new QGraphicsSimpleTextItem(stored.value(QStringLiteral("text")).toString());
        QFont font = text->font();
        // A font set in pixels reports a point size of -1; such a value is ignored and the default
        // font size stays.
        if (number("size") > 0)
            font.setPointSizeF(number("size"));
        text->setFont(font);
        text->setPos(number("x"), number("y"));
        item = text;
    } else if (type == QLatin1String("picture")) {
        const QByteArray png =
            QByteArray::fromBase64(stored.value(QStringLiteral("png")).toString().toLatin1());
        QPixmap pixmap;
        // If the bytes do not decode, the item has an empty pixmap but still carries them, so the
        // next save writes them back unchanged.
        pixmap.loadFromData(png, "PNG");
        auto* picture = new QGraphicsPixmapItem(pixmap);
        picture->setData(SiteDrawingFormat::PictureKey, png);
        picture->setPos(number("x"), number("y"));
        if (number("scale") > 0)
            picture->setScale(number("scale"));
        picture->setTransformationMode(Qt::SmoothTransformation);
        item = picture;
    } else if (type == QLatin1String("symbol")) {
        SiteSymbolItem::Kind kind;
        if (!SiteSymbolItem::KindOf(stored.value(QStringLiteral("symbol")).toString(), kind))
            return nullptr;
        item = new SiteSymbolItem(kind);
        item->setPos(number("x"), number("y"));
    } else {
        return nullptr;
    }
    item->setData(SiteDrawingFormat::KindKey, type);
    item->setZValue(number("z"));
    return item;
}

} // namespace

QByteArray SiteDrawingFormat::Write(const QGraphicsScene& scene)
{
    QJsonArray items;
    // Ascending order matters for items with equal z: the scene stacks those in the order they are
    // added, and Read adds them in the order of this array.
    const QList<QGraphicsItem*> all = scene.items(Qt::AscendingOrder);
    for (const QGraphicsItem* item : all) {
        // Child items and items without a kind, such as a shape still being dragged out, are not
        // part of the stored drawing.
        if (item->parentItem() || item->data(KindKey).toString().isEmpty())
            continue;
        const QJsonObject stored = itemOf(item);
        if (!stored.isEmpty())
            items.append(stored);
    }
    // Only the width and height are stored. Read sets the area from 0,0, so the scene's own area
    // has to start there for positions to keep their place.
    const QRectF area = scene.sceneRect();
    const QJsonObject drawing{{QStringLiteral("format"), drawingFormatName},
                              {QStringLiteral("version"), Version},
                              {QStringLiteral("width"), area.width()},
                              {QStringLiteral("height"), area.height()},
                              {QStringLiteral("items"), items}};
    return QJsonDocument(drawing).toJson(QJsonDocument::Compact);
}

bool SiteDrawingFormat::Read(const QByteArray& payload, QGraphicsScene& scene)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject drawing = document.object();
    if (drawing.value(QStringLiteral("format")).toString() != drawingFormatName)
        return false;
    // A missing version reads as 0 and is refused like one above Version.
    const int version = drawing.value(QStringLiteral("version")).toInt(0);
    if (version < 1 || version > Version)
        return false;
    const QJsonArray stored = drawing.value(QStringLiteral("items")).toArray();
    QList<QGraphicsItem*> items;
    items.reserve(stored.size());
    for (const QJsonValue& value : stored)
        if (QGraphicsItem* item = itemFrom(value.toObject()))
            items << item;
    // This deletes every item in the scene, and nothing after it can fail. Whoever holds pointers
    // to those items, such as undo commands, must have dropped them before calling Read.
    scene.clear();
    const double width = drawing.value(QStringLiteral("width")).toDouble(0);
    const double height = drawing.value(QStringLiteral("height")).toDouble(0);
    // A missing or zero size leaves the scene's present area as it is.
    if (width > 0 && height > 0)
        scene.setSceneRect(0, 0, width, height);
    for (QGraphicsItem* item : items)
        scene.addItem(item);
    return true;
}

} // namespace fire
