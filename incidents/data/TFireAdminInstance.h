#pragma once

namespace fire {

class TdmNewFireAdmin;

// For launchers that may run without the program-wide incident data module (the incident
// search, the E911 action): makes dmNewFireAdmin when there is none, and frees only what it
// made.
class TFireAdminInstance {
public:
    TFireAdminInstance();
    ~TFireAdminInstance();
    TFireAdminInstance(const TFireAdminInstance&) = delete;
    TFireAdminInstance& operator=(const TFireAdminInstance&) = delete;

    TdmNewFireAdmin& dm() const;

private:
    bool created_ = false;
};

} // namespace fire
