#pragma once

class QWidget;

namespace fire {

// Opens "Hydrants", first on the hydrant ID names when it is not 0. Makes the hydrant data
// and picker modules when they are absent and frees exactly what it made.
class THydrantform {
public:
    int ID = 0;

    // Always false; callers ignore it.
    bool Execute(QWidget* owner = nullptr);
};

} // namespace fire
