#pragma once

#include "platform/spell/CustomDictionary.h"

#include <map>
#include <QSet>
#include <QString>
#include <QStringList>

namespace fire {

// Where a misspelt word lies in a text; start is -1 when there is none.
struct SpellingError {
    qsizetype start = -1;
    qsizetype length = 0;
    bool isValid() const { return start >= 0; }
};

// Checks words against the en_US dictionary (Hunspell) and the custom dictionaries in their
// slots. Words next to digits (E911, 3rd) are not checked.
class SpellChecker {
public:
    // Raises std::runtime_error when the en_US dictionary is not installed.
    bool isCorrect(const QString& word) const;
    QStringList suggestions(const QString& word) const;
    // The first misspelt word that starts at or after from.
    SpellingError nextError(const QString& text, qsizetype from) const;

    // Accepted for as long as this checker lives.
    void ignoreAll(const QString& word);
    // Written to the custom dictionary in slot 0 (without one, to the configured file, which
    // then takes the slot) and accepted from now on; raises std::runtime_error when the file
    // cannot be written or read.
    void addWord(const QString& word);

    QString customDictionary(int slot) const;
    // Reads the file's words into the slot; raises std::runtime_error when it cannot be read.
    void setCustomDictionary(int slot, const QString& fileName);

private:
    std::map<int, CustomDictionary> custom_;
    QSet<QString> ignored_;
};

} // namespace fire
