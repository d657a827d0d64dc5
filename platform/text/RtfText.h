#pragma once

#include <QString>

namespace fire {

// Texts saved by older rich-edit controls arrive as RTF; Qt reads no RTF, so those are
// shown as the plain text they carry. Any other text passes through unchanged.
class RtfText {
public:
    // True when the text is RTF (it begins with "{\rtf", blanks before it allowed).
    static bool isRtf(const QString& text);
    // The text an RTF document shows: groups that hold no visible text (fonts, colours,
    // styles, pictures, "\*" destinations) are dropped, \par and \line become line breaks,
    // \tab a tab, \'hh the Windows-1252 character, \uN the Unicode one (its fallback
    // skipped), and escaped braces and backslashes stay as characters.
    static QString plainText(const QString& text);
};

} // namespace fire
