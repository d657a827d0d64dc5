#pragma once

#include <memory>
#include <QWidget>

namespace Ui {
class TframEditWarrant;
}

namespace fire {

class TdmInvWarrants;

// One warrant of an investigation, hosted by the investigation editor: its type and reason
// codes, the dates of service and validity, and the person it was served on with that
// person's name. Set the module's InvestigationId and WarrantId (or add a warrant) before
// making the frame; the frame opens the warrant, its code lists and the people itself.
class TframEditWarrant : public QWidget {
    Q_OBJECT

public:
    TframEditWarrant(TdmInvWarrants& warrants, QWidget* parent = nullptr);
    ~TframEditWarrant() override;

    // Shows the name of the person served when the people list has them; otherwise the
    // name shown stays.
    void RefreshServedName();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The code picker of the title, for maintaining its codes; the warrant is not changed.
    void maintainCodes(const QString& title);

    std::unique_ptr<Ui::TframEditWarrant> ui;
    TdmInvWarrants& warrants_;
};

} // namespace fire
