#pragma once

#include "core/util/TfmDefaultEdit.h"

namespace fire {

// The plain OK/Cancel window of the personnel windows.
class TfmDefaultPersonnelEdit : public TfmDefaultEdit {
    Q_OBJECT

public:
    explicit TfmDefaultPersonnelEdit(QWidget* parent = nullptr);
};

} // namespace fire
