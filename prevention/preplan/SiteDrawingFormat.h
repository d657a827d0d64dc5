#pragma once

#include <QByteArray>
#include <QSizeF>

class QGraphicsScene;

namespace fire {

// The bytes of a site drawing inside its stored stream: UTF-8 JSON, versioned, holding the
// drawing's size and its items (lines, rectangles, ellipses, texts, pre-plan symbols and
// pictures as base64 PNG). docs/drawing-format.md writes it down.
class SiteDrawingFormat {
public:
    static constexpr int Version = 1;

    static QByteArray Write(const QGraphicsScene& scene);
    // Fills the scene with the drawing's items; false, the scene untouched, when the bytes
    // are no drawing of this format or of a later version.
    static bool Read(const QByteArray& payload, QGraphicsScene& scene);

    // The kind a drawn item is stored as, kept in the item's data.
    static constexpr int KindKey = 0;
    // A picture's PNG bytes, kept so that saving does not encode it again.
    static constexpr int PictureKey = 1;
};

} // namespace fire
