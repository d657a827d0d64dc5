#pragma once

#include <memory>
#include <QGroupBox>

namespace Ui {
class ModuleHeader;
}

namespace fire {

class TdmNewFireAdmin;
struct IncidentHeader;

// "A - Fire Dept Info", the read-only head of every NFIRS module window: the department
// and company names, the department's state, the incident number and exposure of the
// master row, and the "A1" group on the base row's TRANSACTIONTYPE.
class ModuleHeader : public QGroupBox {
    Q_OBJECT

public:
    explicit ModuleHeader(QWidget* parent = nullptr);
    ~ModuleHeader() override;

    // Shows the current exposure of the data module; call once its datasets are open.
    void bind(TdmNewFireAdmin& dm);
    // Shows the values a launcher read by incident id; such a window has no A1 group.
    void show(const IncidentHeader& header);

private:
    std::unique_ptr<Ui::ModuleHeader> ui;
};

} // namespace fire
