#pragma once

#include <QString>

namespace fire {

// The input box of the numbering prompts: a caption, a prompt and an editable value.
class NumberInputBox {
public:
    // Shows value for the user to accept or change; false on Cancel (value unchanged).
    static bool Ask(const QString& caption, const QString& prompt, QString& value);
};

} // namespace fire
