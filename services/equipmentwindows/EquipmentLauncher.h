#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace fire {

class TdmEquipment;
class TfmEquipment;

// What the three equipment launchers do: make the equipment module and the window, show the
// item of the ID first when it is found, show the window modally and free both, however the
// window is left.
void RunEquipmentWindow(
    int id, QWidget* owner,
    const std::function<std::unique_ptr<TfmEquipment>(TdmEquipment&, QWidget*)>& makeWindow);

} // namespace fire
