#pragma once

#include <QGraphicsItem>
#include <QString>

namespace fire {

// A pre-plan symbol on a site drawing: a hydrant, an entry, a fire wall, a sprinkler riser,
// an alarm panel or a key box, drawn as a small marked sign with its name beneath.
class SiteSymbolItem : public QGraphicsItem {
public:
    enum class Kind { Hydrant, Entry, FireWall, SprinklerRiser, AlarmPanel, KeyBox };

    explicit SiteSymbolItem(Kind kind, QGraphicsItem* parent = nullptr);

    Kind kind() const { return kind_; }
    // The name the drawing stores ("hydrant", "entry", ...); a kind for a stored name.
    static QString KindName(Kind kind);
    static bool KindOf(const QString& name, Kind& kind);
    // What the palette shows.
    static QString Caption(Kind kind);
    static QList<Kind> Kinds();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    Kind kind_;
};

} // namespace fire
