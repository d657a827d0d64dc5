#pragma once

#include <optional>
#include <QString>

namespace fire::fb {

// A yes/no typed or stored as text: "True", "T", "Yes", "Y", "1" and "False", "F", "No",
// "N", "0", without regard to case; nothing for any other text. Reading a field and
// writing a BOOLEAN parameter agree on it.
std::optional<bool> booleanFromText(const QString& text);

} // namespace fire::fb
