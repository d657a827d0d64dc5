#pragma once

class QWidget;

namespace fire {

// Opens "Inventory", first on the item ID names when it is found.
class TInventoryForm {
public:
    int ID = 0;

    // Always false; callers ignore it.
    bool Execute(QWidget* owner = nullptr);
};

} // namespace fire
