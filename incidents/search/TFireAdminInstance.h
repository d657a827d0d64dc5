#pragma once

namespace fire {

// For launchers that may run without the program-wide incident data module (the incident
// search): makes dmNewFireAdmin when there is none, and frees only what it made.
class TFireAdminInstance {
public:
    TFireAdminInstance();
    ~TFireAdminInstance();
    TFireAdminInstance(const TFireAdminInstance&) = delete;
    TFireAdminInstance& operator=(const TFireAdminInstance&) = delete;

private:
    bool created_ = false;
};

} // namespace fire
