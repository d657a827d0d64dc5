#pragma once

#include <optional>
#include <QColor>
#include <QString>

namespace fire {

// Colours as the preference list stores them: a name of the "clWhite" kind for the colours
// that have one, otherwise "$" and eight hexadecimal digits holding blue, green and red
// ("$00BBGGRR"). A plain decimal number is read as the same number.
class ColorText {
public:
    static QString toText(const QColor& color);
    // Nothing for a text that names no colour.
    static std::optional<QColor> fromText(const QString& text);
};

} // namespace fire
