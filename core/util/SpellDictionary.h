#pragma once

#include <QString>

namespace fire {

class TVSSpell;

// Attaches the installation's custom dictionary to a window's spell check, in slot 0, so that
// the words users have added are accepted in every window. Called when the window is shown;
// a missing or unreadable file keeps nothing from opening.
void AttachCustomDictionary(TVSSpell& spell);

// Checks a text that is not blank with the user; true when the check changed it, the
// corrected text then in text.
bool SpellCheckText(TVSSpell& spell, QString& text);

// As SpellCheckText for a text kept within limit characters (the blanks around it not
// counted): a longer one is not checked, and the user is told tooLong.
bool SpellCheckText(TVSSpell& spell, QString& text, qsizetype limit, const QString& tooLong);

} // namespace fire
