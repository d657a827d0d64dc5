#pragma once

class QWidget;

namespace fire {

// Runs "Batallion Form" on a data module of its own.
class TBatallionDialog {
public:
    bool Execute(QWidget* parent = nullptr);
};

} // namespace fire
