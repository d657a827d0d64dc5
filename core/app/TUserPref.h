#pragma once

#include <QObject>
#include <QStringList>

namespace fire {

// The installation's preference list: one comma text in USERPREF.PREF for each database
// login (all workstations share the login, so they share the row). Every accessor reads the
// row again; a missing row, a missing slot or any failure reads as False or empty text.
class TUserPref : public QObject {
    Q_OBJECT

public:
    // The slots of the list, counted from 0.
    enum Slot {
        RequiredFieldColorSlot = 0,
        UseRosterSlot = 1,
        UnusedSlot = 2,
        DefaultFDIDSlot = 3,
        SeparateTrainingSlot = 4,
        UseCompanySlot = 5,
        FillerSlot = 6,
        InspectionCodeSetSlot = 7,
        SlotCount = 8
    };

    // The whole list as System Defaults writes it.
    struct Values {
        QString requiredFieldColor;
        bool useRoster = false;
        QString defaultFDID;
        bool separateTraining = false;
        bool useCompany = false;
        QString inspectionCodeSet;
    };

    explicit TUserPref(QObject* parent = nullptr);

    void Refresh();
    // Reads the row of GetLogin; the list is empty when there is none or anything fails.
    void Load();
    // The login of the connection to "FIRE" (GET_USER); empty text on any failure.
    QString GetLogin() const;
    // The list as last read.
    const QStringList& List() const { return list_; }

    bool UseRoster();
    bool SeparateTraining();
    bool UseCompany();
    QString DefaultFDID();
    QString InspectionCodeSet();

    // "True" or "False", the texts the list stores.
    static QString BoolText(bool value);
    // The eight slots of a list, in order.
    static QStringList Compose(const Values& values);
    // Stores the whole list in the row of the connection's login, creating the row when there
    // is none. Unlike the readers this raises on failure, so the caller can tell.
    static void Write(const QStringList& list);

private:
    bool flag(Slot slot);
    QString text(Slot slot);

    QStringList list_;
};

} // namespace fire
