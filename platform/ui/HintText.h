#pragma once

#include <QString>

namespace fire {

// A hint of the form "short|long": the short part is the control's tool tip, the long part
// what the status bar shows. A hint without a bar is both.
struct HintText {
    static QString shortPart(const QString& hint);
    static QString longPart(const QString& hint);
};

} // namespace fire
