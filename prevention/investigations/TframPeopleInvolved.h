#pragma once

#include <memory>
#include <QFrame>
#include <QPointer>

class QAction;

namespace Ui {
class TframPeopleInvolved;
}

namespace fire {

class TdmInvPeople;
class TframEditAddress;
class TframEditName;
class TframPeopleDetail;

// A person involved in an investigation, hosted by the investigation editor: the type and
// the name (edited in the name panel), the addresses (each edited in a fresh address
// panel), the phones, typed into the row below their list and saved on leaving a field
// once complete, and the details. The editor opens the person, the addresses and the
// phones before it makes the frame.
class TframPeopleInvolved : public QFrame {
    Q_OBJECT

public:
    explicit TframPeopleInvolved(TdmInvPeople& dm, QWidget* parent = nullptr);
    ~TframPeopleInvolved() override;

    void InsertAddress();
    void EditAddress();
    void DeleteAddress();
    void InsertPhone();
    void EditPhone();
    void DeletePhone();
    // Puts the person in edit and shows the name panel.
    void EditName();
    // Shows the person's name as it now reads.
    void RefreshName();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QAction* action(const QString& text, QWidget* list, void (TframPeopleInvolved::*step)());
    void showAddressPanel();
    void addressPanelClosed();
    void leavePhoneField();
    void labelColumns();

    std::unique_ptr<Ui::TframPeopleInvolved> ui;
    TdmInvPeople& dm_;
    TframPeopleDetail* details_ = nullptr;
    TframEditName* namePanel_ = nullptr;
    QPointer<TframEditAddress> addressPanel_;
};

} // namespace fire
