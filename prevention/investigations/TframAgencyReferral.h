#pragma once

#include <memory>
#include <QWidget>

namespace Ui {
class TframAgencyReferral;
}

namespace fire {

// One agency referral: the agency, its address with city and state completed from a known
// ZIP code, and the case the agency keeps.
class TframAgencyReferral : public QWidget {
    Q_OBJECT

public:
    explicit TframAgencyReferral(QWidget* parent = nullptr);
    ~TframAgencyReferral() override;

    // City and state of a known ZIP code typed while the referral is being edited.
    void ZipChanged(const QString& zip);

private:
    std::unique_ptr<Ui::TframAgencyReferral> ui;
};

} // namespace fire
