#pragma once

#include <memory>
#include <QDate>
#include <QFrame>

namespace Ui {
class TframJuvenileInformation;
}

namespace fire {

class TdmInvJuvenile;

// One juvenile subject of an investigation, hosted by the investigation editor: gender,
// race, ethnicity, family type and disposition, the age or the date of birth (the age then
// follows the date), and up to three motivation or risk factors. The editor opens the
// subject before making the frame.
class TframJuvenileInformation : public QFrame {
    Q_OBJECT

public:
    explicit TframJuvenileInformation(TdmInvJuvenile& dm, QWidget* parent = nullptr);
    ~TframJuvenileInformation() override;

    // The day ages are worked out on; today when null.
    QDate AgeDay;

    // Works the age out from the date of birth and enables or disables the age box.
    void ApplyAge();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Ui::TframJuvenileInformation> ui;
    TdmInvJuvenile& dm_;
};

} // namespace fire
