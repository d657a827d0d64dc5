/*
 * Connects a window's spell checker to the custom dictionary and runs checks over a text held by
 * the caller. The overload with a limit tests the length first, then hands over to the plain one.
 */
#include "core/util/SpellDictionary.h"

#include "platform/spell/CustomDictionary.h"
#include "platform/spell/TVSSpell.h"
#include "platform/ui/Messages.h"

#include <exception>

namespace fire {

void AttachCustomDictionary(TVSSpell& spell)
{
    try {
        spell.AttachCustomDictionary(0, CustomDictionary::configuredFileName());
    } catch (const std::exception&) {
        // Spell checking goes on with the standard dictionary alone.
    }
}

bool SpellCheckText(TVSSpell& spell, QString& text)
{
    if (text.trimmed().isEmpty())
        return false;
    spell.CheckText(text);
    // False leaves the caller's text untouched, so true can be taken as a sign of something to
    // save.
    if (spell.Text() == text)
        return false;
    text = spell.Text();
    return true;
}

bool SpellCheckText(TVSSpell& spell, QString& text, qsizetype limit, const QString& tooLong)
{
    if (text.trimmed().size() > limit) {
        Messages::information(tooLong);
        return false;
    }
    return SpellCheckText(spell, text);
}

} // namespace fire
