#pragma once

namespace fire {

class TdmFireMainPersonnel;
class TdmNewFireAdmin;

// For launchers that may run without the program's session modules (the incident search,
// the E911 action): makes dmNewFireAdmin and dmFireMainPersonnel where there are none, the
// personnel module after the incident module, and frees only what it made, the personnel
// module first.
class TFireAdminInstance {
public:
    TFireAdminInstance();
    ~TFireAdminInstance();
    TFireAdminInstance(const TFireAdminInstance&) = delete;
    TFireAdminInstance& operator=(const TFireAdminInstance&) = delete;

    TdmNewFireAdmin& dm() const;
    TdmFireMainPersonnel& personnel() const;

private:
    bool created_ = false;
    bool createdPersonnel_ = false;
};

} // namespace fire
