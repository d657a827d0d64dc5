#include "core/util/SpellDictionary.h"

#include "platform/spell/CustomDictionary.h"
#include "platform/spell/TVSSpell.h"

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
    if (spell.Text() == text)
        return false;
    text = spell.Text();
    return true;
}

} // namespace fire
