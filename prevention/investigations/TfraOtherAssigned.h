#pragma once

#include <memory>
#include <QFrame>

namespace Ui {
class TfraOtherAssigned;
}

namespace fire {

class TdmInvPersonnel;

// Another person assigned to an investigation (not a member of the department): the
// person's type, name, date assigned, position and business, and the person's addresses
// and phone numbers, each edited in its own dialog. Entering the frame puts the person in
// edit. The editor opens the person with the addresses and phones before making the frame.
class TfraOtherAssigned : public QFrame {
    Q_OBJECT

public:
    explicit TfraOtherAssigned(TdmInvPersonnel& dm, QWidget* parent = nullptr);
    ~TfraOtherAssigned() override;

    // The person's name as stored in the row.
    void RefreshName();

    void EditName();
    void InsertAddress();
    void EditAddress();
    void DeleteAddress();
    void InsertPhone();
    void EditPhone();
    void DeletePhone();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The dialogs save or drop the row themselves; afterwards the rows are read again.
    void runAddressDialog();
    void runPhoneDialog();
    void addMenuItem(QWidget* grid, const char* name, const char* caption,
                     void (TfraOtherAssigned::*step)());
    void labelGrids();

    std::unique_ptr<Ui::TfraOtherAssigned> ui;
    TdmInvPersonnel& dm_;
};

} // namespace fire
