#pragma once

#include "platform/spell/SpellChecker.h"

#include <QObject>
#include <QString>

class QWidget;

namespace fire {

// The spell-check control of the remark and narrative windows: checks a text with the user
// in the "Spelling" window and hands the corrected text back in Text. Custom dictionaries sit
// in numbered slots; the words the user adds go to the one in slot 0, or without one to the
// configured custom dictionary file (made with the first word).
class TVSSpell : public QObject {
    Q_OBJECT

public:
    explicit TVSSpell(QWidget* parent = nullptr);

    // Checks the text and returns when the user has finished. Text is then the corrected
    // text; it is the text as given when nothing is misspelt or the user cancels.
    void CheckText(const QString& text);
    const QString& Text() const { return text_; }

    QString CustomDictionary(int slot) const { return checker_.customDictionary(slot); }
    // Raises std::runtime_error when the file cannot be read.
    void SetCustomDictionary(int slot, const QString& fileName);
    // Sets the slot's custom dictionary when the file exists; otherwise nothing happens.
    void AttachCustomDictionary(int slot, const QString& fileName);

private:
    SpellChecker checker_;
    QString text_;
};

} // namespace fire
