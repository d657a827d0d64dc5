#pragma once

#include <QString>

namespace fire {

// What a user is told when no program of this computer opens a file: that (for files of
// the kind named, or else for this file), and the file's full path, to open it by hand.
QString NoProgramOpensText(const QString& path, const QString& kind = QString());

} // namespace fire
