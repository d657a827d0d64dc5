/*
 * Draws one pre-plan symbol and translates between its kind, its stored name and its caption. A
 * single table of looks feeds both the painting and the static lookups, so a kind's name, caption,
 * mark and colour stay together in one row. The item keeps no state of its own but the kind, and
 * draws around its origin, so its position is the middle of the sign.
 */
#include "prevention/preplan/SiteSymbolItem.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>

namespace fire {

namespace {

struct SymbolLook {
    SiteSymbolItem::Kind kind;
    const char* name;
    const char* caption;
    const char* mark;
    QColor colour;
};

// The order of rows counts: Kinds() returns it as it stands, and the first row also serves as the
// fallback of lookOf().
const SymbolLook symbolLooks[] = {
    {SiteSymbolItem::Kind::Hydrant, "hydrant", "Hydrant", "H", QColor(200, 0, 0)},
    {SiteSymbolItem::Kind::Entry, "entry", "Entry", "E", QColor(0, 130, 0)},
    {SiteSymbolItem::Kind::FireWall, "firewall", "Fire Wall", "FW", QColor(150, 70, 0)},
    {SiteSymbolItem::Kind::SprinklerRiser, "sprinklerriser", "Sprinkler Riser", "SR",
     QColor(0, 70, 200)},
    {SiteSymbolItem::Kind::AlarmPanel, "alarmpanel", "Alarm Panel", "AP", QColor(220, 120, 0)},
    {SiteSymbolItem::Kind::KeyBox, "keybox", "Key Box", "KB", QColor(90, 90, 90)},
};

const SymbolLook& lookOf(SiteSymbolItem::Kind kind)
{
    for (const SymbolLook& look : symbolLooks)
        if (look.kind == kind)
            return look;
    // A kind without a row gets the hydrant's look, so callers can use the reference without a
    // check.
    return symbolLooks[0];
}

constexpr qreal symbolSize = 28;

} // namespace

SiteSymbolItem::SiteSymbolItem(Kind kind, QGraphicsItem* parent)
    : QGraphicsItem(parent), kind_(kind)
{
}

QString SiteSymbolItem::KindName(Kind kind)
{
    return QLatin1String(lookOf(kind).name);
}

// The comparison is case-sensitive: "hydrant" is found, "Hydrant" is not. On false, kind keeps the
// value the caller gave it.
bool SiteSymbolItem::KindOf(const QString& name, Kind& kind)
{
    for (const SymbolLook& look : symbolLooks)
        if (name == QLatin1String(look.name)) {
            kind = look.kind;
            return true;
        }
    return false;
}

QString SiteSymbolItem::Caption(Kind kind)
{
    return QLatin1String(lookOf(kind).caption);
}

QList<SiteSymbolItem::Kind> SiteSymbolItem::Kinds()
{
    QList<Kind> kinds;
    for (const SymbolLook& look : symbolLooks)
        kinds << look.kind;
    return kinds;
}

QRectF SiteSymbolItem::boundingRect() const
{
    // Must enclose all that paint() draws. With a size of 28 it spans x from -28 to 28 and y from
    // -15 to 29: the sign ends at 14, the caption at 28, and the extra unit at the top holds half
    // the outline's width.
    return {-symbolSize, -symbolSize / 2 - 1, symbolSize * 2, symbolSize + 16};
}

void SiteSymbolItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const SymbolLook& look = lookOf(kind_);
    const QRectF sign(-symbolSize / 2, -symbolSize / 2, symbolSize, symbolSize);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(look.colour.darker(), 1.5));
    painter->setBrush(look.colour);
    switch (kind_) {
    case Kind::Hydrant:
        painter->drawEllipse(sign);
        break;
    case Kind::Entry: {
        QPainterPath arrow;
        arrow.moveTo(sign.left(), sign.bottom());
        arrow.lineTo(sign.center().x(), sign.top());
        arrow.lineTo(sign.right(), sign.bottom());
        arrow.closeSubpath();
        painter->drawPath(arrow);
        break;
    }
    // The remaining kinds share this shape and differ by mark and colour; a kind added later lands
    // here too.
    default:
        painter->drawRoundedRect(sign, 4, 4);
        break;
    }
    painter->setPen(Qt::white);
    QFont font = painter->font();
    font.setBold(true);
    font.setPointSizeF(7.5);
    painter->setFont(font);
    painter->drawText(sign, Qt::AlignCenter, QLatin1String(look.mark));
    painter->setPen(Qt::black);
    font.setBold(false);
    painter->setFont(font);
    painter->drawText(QRectF(-symbolSize, symbolSize / 2, symbolSize * 2, 14), Qt::AlignCenter,
                      QLatin1String(look.caption));
    if (option->state & QStyle::State_Selected) {
        painter->setPen(QPen(Qt::blue, 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        // Drawn one unit inside the bounds, so that the dashed line does not spill over them.
        painter->drawRect(boundingRect().adjusted(1, 1, -1, -1));
    }
}

} // namespace fire
