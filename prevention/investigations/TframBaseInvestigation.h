#pragma once

#include <memory>
#include <QWidget>

namespace Ui {
class TframBaseInvestigation;
}

namespace fire {

// "Base Investigation": the investigation row itself, its codes with their pickers, the
// cause details and the copy of the incident's arson case fields.
class TframBaseInvestigation : public QWidget {
    Q_OBJECT

public:
    explicit TframBaseInvestigation(QWidget* parent = nullptr);
    ~TframBaseInvestigation() override;

    // The panel the cause details window is placed over.
    QWidget* NotePanel = nullptr;

    void DetailsClick();
    void DefaultArsonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TframBaseInvestigation> ui;
};

} // namespace fire
