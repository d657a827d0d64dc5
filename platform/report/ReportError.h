#pragma once

#include <QString>
#include <stdexcept>

namespace fire {

// A report that cannot be printed: the text says which report and why, as the user reads it.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& text);
    QString text() const { return QString::fromUtf8(what()); }
};

} // namespace fire
