#pragma once

#include <memory>

namespace fire {

class TdmInspectionViolationCodes;

// The violation code book held in its global for as long as the object lives, made only
// when none is set and then freed with the object.
class InspectionCodeBookModule {
public:
    InspectionCodeBookModule();
    ~InspectionCodeBookModule();
    InspectionCodeBookModule(const InspectionCodeBookModule&) = delete;
    InspectionCodeBookModule& operator=(const InspectionCodeBookModule&) = delete;

private:
    std::unique_ptr<TdmInspectionViolationCodes> made_;
};

} // namespace fire
