#pragma once

#include "core/lookups/TLookup.h"
#include "platform/ui/TextPrompt.h"

#include <memory>

namespace fire {

// Looks a ZIP code up in ZIP_CODE and, when the table does not list a five-character code,
// asks the user for its state (two letters of a listed state) and city and adds it. Answers True
// when City is not empty afterwards.
class TZipCode : public TLookup {
public:
    QString Zip;
    QString City;
    QString State;
    // The caption of the state prompt; windows with a wording of their own set it.
    QString StateCaption = QStringLiteral("State Code");

    bool Execute();

    // The prompts for a new code's state and city, each preset and taking no more than its
    // column; over the active window unless another is given.
    std::unique_ptr<TextPrompt> StatePrompt(QWidget* over = nullptr) const;
    std::unique_ptr<TextPrompt> CityPrompt(QWidget* over = nullptr) const;

private:
    bool IsState(const QString& code) const;
    int Longest(const char* column) const;
    void Find();
    bool AddZipCode();
};

} // namespace fire
