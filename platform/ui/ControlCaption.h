#pragma once

#include <QString>

class QWidget;

namespace fire {

// The caption a user reads for a control: the text of the label whose buddy it is, or else
// of the label beside it in its layout (to its left, or above it), or else the title of the
// group box holding it with no label; without the mnemonic ampersands and a trailing colon.
// Empty when the control has no label.
class ControlCaption {
public:
    static QString of(const QWidget* control);
    // A label's text as the user reads it.
    static QString readable(const QString& labelText);
};

} // namespace fire
