/*
 * Declares the emergency contact dialog, which adds only its form and bindings; the row's life
 * cycle comes from TfmPersonnelEdit.
 */
#pragma once

#include "personnel/records/TfmPersonnelEdit.h"

namespace Ui {
class TfmEditContactInformation;
}

namespace fire {

// One of the member's emergency contacts.
class TfmEditContactInformation : public TfmPersonnelEdit {
    Q_OBJECT

public:
    explicit TfmEditContactInformation(QWidget* parent = nullptr);
    ~TfmEditContactInformation() override;

private:
    std::unique_ptr<Ui::TfmEditContactInformation> ui;
};

} // namespace fire
