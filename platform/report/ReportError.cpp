/*
 * Stores the message as UTF-8, which text() decodes again.
 */
#include "platform/report/ReportError.h"

namespace fire {

ReportError::ReportError(const QString& text) : std::runtime_error(text.toStdString()) {}

} // namespace fire
