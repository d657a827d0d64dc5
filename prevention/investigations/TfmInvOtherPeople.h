#pragma once

#include <functional>
#include <memory>
#include <QDialog>

namespace Ui {
class TfmInvOtherPeople;
}

namespace fire {

class TdmInvPeople;

// "Other People Involved": the people recorded for the open investigation before its people
// were kept with shared names and addresses, read only. Lists the module's open legacy rows
// (TdmInvPeople::ShowsOtherPeople opens them).
class TfmInvOtherPeople : public QDialog {
    Q_OBJECT

public:
    explicit TfmInvOtherPeople(TdmInvPeople& dm, QWidget* parent = nullptr);
    ~TfmInvOtherPeople() override;

    // Runs the window modally, through runWindow when a test set it.
    static int Run(TfmInvOtherPeople& window);
    static std::function<int(TfmInvOtherPeople&)> runWindow;

private:
    std::unique_ptr<Ui::TfmInvOtherPeople> ui;
};

} // namespace fire
