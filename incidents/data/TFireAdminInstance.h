#pragma once

namespace fire {

class TdmFireMainPersonnel;
class TdmNewFireAdmin;
class TdmRescue;
class TdmWildLand;

// For launchers that may run without the program's session modules (the incident search,
// the E911 action): makes dmNewFireAdmin, dmFireMainPersonnel, dmRescue and dmWildLand where
// there are none, the personnel, rescue and wildland modules after the incident module, and
// frees only what it made, the incident module last.
class TFireAdminInstance {
public:
    TFireAdminInstance();
    ~TFireAdminInstance();
    TFireAdminInstance(const TFireAdminInstance&) = delete;
    TFireAdminInstance& operator=(const TFireAdminInstance&) = delete;

    TdmNewFireAdmin& dm() const;
    TdmFireMainPersonnel& personnel() const;
    TdmRescue& rescue() const;
    TdmWildLand& wildland() const;

private:
    bool created_ = false;
    bool createdPersonnel_ = false;
    bool createdRescue_ = false;
    bool createdWildland_ = false;
};

} // namespace fire
