#pragma once

#include <memory>
#include <QWidget>

namespace Ui {
class TframIncidentInformation;
}

namespace fire {

// "Incident Information": the incident the investigation is about, read only.
class TframIncidentInformation : public QWidget {
    Q_OBJECT

public:
    explicit TframIncidentInformation(QWidget* parent = nullptr);
    ~TframIncidentInformation() override;

private:
    std::unique_ptr<Ui::TframIncidentInformation> ui;
};

} // namespace fire
