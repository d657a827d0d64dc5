#pragma once

class QWidget;

namespace fire {

// Opens "Fire Library" over a library data module of its own, and frees both however the
// window is left.
class TLibraryManager {
public:
    // Always true.
    bool Execute(QWidget* owner = nullptr);
};

} // namespace fire
