/*
 * Walks through a text and reports the first word that is not known. nextError cuts the words out
 * with wordPattern and asks isCorrect, which tries the ignored words, then the custom
 * dictionaries, then the shared English one. ignoreAll and addWord change the first two, so their
 * effect shows at the next check.
 */
#include "platform/spell/SpellChecker.h"

#include <hunspell.hxx>

#include <exception>
#include <memory>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>
#include <string>

namespace fire {

namespace {

const QString dictionaryBase = QStringLiteral("/usr/share/hunspell/en_US");

// Loaded once, on the first check: every window's checker shares it and never changes it.
Hunspell& english()
{
    // If loading throws, the pointer stays null and the next check tries again, so a dictionary
    // installed meanwhile is found.
    static std::unique_ptr<Hunspell> dictionary;
    if (!dictionary) {
        const QString aff = dictionaryBase + QStringLiteral(".aff");
        const QString dic = dictionaryBase + QStringLiteral(".dic");
        if (!QFileInfo::exists(aff) || !QFileInfo::exists(dic))
            throw std::runtime_error(
                QStringLiteral("The en_US spelling dictionary is not installed (%1).")
                    .arg(dic)
                    .toStdString());
        dictionary = std::make_unique<Hunspell>(aff.toLocal8Bit().constData(),
                                                dic.toLocal8Bit().constData());
    }
    return *dictionary;
}

// Letters, with apostrophes inside (don't, O'Brien).
const QRegularExpression& wordPattern()
{
    // An apostrophe counts only with a letter after it: "don't" is one word, but "dogs'" yields
    // "dogs". The typographic apostrophe is accepted too.
    static const QRegularExpression pattern(QStringLiteral("\\p{L}+(?:['\\x{2019}]\\p{L}+)*"));
    return pattern;
}

// Spots letters that are part of a mixed token, such as "th" in "12th", so that nextError can skip
// them.
bool touchesDigit(const QString& text, qsizetype start, qsizetype end)
{
    return (start > 0 && text.at(start - 1).isDigit()) ||
           (end < text.size() && text.at(end).isDigit());
}

} // namespace

bool SpellChecker::isCorrect(const QString& word) const
{
    // Compared exactly, so ignoring "Smyth" does not cover "SMYTH".
    if (ignored_.contains(word))
        return true;
    for (const auto& [slot, dictionary] : custom_)
        if (dictionary.accepts(word))
            return true;
    return english().spell(word.toStdString());
}

QStringList SpellChecker::suggestions(const QString& word) const
{
    QStringList result;
    for (const std::string& s : english().suggest(word.toStdString()))
        result << QString::fromStdString(s);
    return result;
}

SpellingError SpellChecker::nextError(const QString& text, qsizetype from) const
{
    // The search starts exactly at from, so a caller should pass a word boundary: 2 in "hello"
    // would check "llo".
    auto words = wordPattern().globalMatch(text, from);
    while (words.hasNext()) {
        const QRegularExpressionMatch match = words.next();
        const qsizetype start = match.capturedStart();
        const qsizetype end = match.capturedEnd();
        if (touchesDigit(text, start, end))
            continue;
        // The result is position and length: in "the teh" the second word gives 4 and 3.
        if (!isCorrect(match.captured()))
            return {start, end - start};
    }
    return {};
}

void SpellChecker::ignoreAll(const QString& word)
{
    ignored_.insert(word);
}

void SpellChecker::addWord(const QString& word)
{
    auto slot = custom_.find(0);
    if (slot == custom_.end()) {
        // The first word of a workstation creates the configured file.
        CustomDictionary configured(CustomDictionary::configuredFileName());
        // Loaded before the word is added, so words already in the file are known and not written
        // again.
        configured.load();
        // The map holds its own copy, so the word must be added through slot and not to
        // configured.
        slot = custom_.emplace(0, configured).first;
    }
    slot->second.add(word);
}

QString SpellChecker::customDictionary(int slot) const
{
    const auto it = custom_.find(slot);
    return it == custom_.end() ? QString() : it->second.fileName();
}

void SpellChecker::setCustomDictionary(int slot, const QString& fileName)
{
    CustomDictionary dictionary(fileName);
    // Loaded before it is stored: if the file cannot be read, the exception leaves the slot's
    // former dictionary in place.
    dictionary.load();
    custom_[slot] = dictionary;
}

} // namespace fire
