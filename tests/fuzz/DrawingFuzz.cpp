#include "FuzzTarget.h"

#include "prevention/preplan/DrawingStream.h"
#include "prevention/preplan/SiteDrawingFormat.h"

#include <QGraphicsScene>
#include <stdexcept>

// A stored site drawing: the stream's header, then the drawing's own format, read into a scene
// and written again.
int fuzzOneInput(const QByteArray& bytes)
{
    fuzzNeedsApplication();
    for (const QByteArray& payload : {bytes, fire::DrawingStream::Write(bytes)}) {
        try {
            const QByteArray read = fire::DrawingStream::Read(payload);
            QGraphicsScene scene;
            if (fire::SiteDrawingFormat::Read(read, scene))
                (void)fire::SiteDrawingFormat::Write(scene);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
