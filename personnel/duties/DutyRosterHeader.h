#pragma once

#include "platform/ui/ShownRow.h"

#include <memory>
#include <QDate>
#include <QGroupBox>

namespace Ui {
class DutyRosterHeader;
}

namespace fire {

class TdmStationDuties;

// The head of the station duty windows: the duty roster's date, weekday, department,
// company, shift and officer in charge, and the duty code and daily duty buttons. Leaving
// it writes what it holds as a duty roster: the one of those values, found or made. It
// also finds, builds and deletes duty rosters for its window. Its boxes are bound to one
// row of the values shown, so what is typed there and not yet written is known as unsaved.
class DutyRosterHeader : public QGroupBox {
    Q_OBJECT

public:
    explicit DutyRosterHeader(QWidget* parent = nullptr);
    ~DutyRosterHeader() override;

    void setData(TdmStationDuties& dm);
    // The date can be typed (the individual window).
    void setDateEditable(bool editable);

    QDate date() const;
    QString fdid() const;
    QString companyId() const;
    QString companyName() const;
    QString shift() const;
    QString officerNo() const;

    // The department, company and date last saved or shown, kept while the program runs.
    struct Remembered {
        QString fdid;
        QString companyId;
        QDate date;
    };
    static const Remembered& remembered();
    static void forget();
    void remember();
    // Puts the remembered values in; the company's name and the shift stay empty.
    void showRemembered();
    // Puts in the values a window was given.
    void showValues(const QString& fdid, const QString& companyId, QDate day, const QString& shift,
                    const QString& companyName = {}, const QString& officerNo = {});
    // Shows the current duty roster, enables the controls and remembers it.
    void showDutyRoster();
    // The officer's names, or nothing (with the number emptied) when nobody has that number.
    void showOfficerNames();
    // A duty roster is shown.
    bool showsDutyRoster() const { return showing_; }

    // Date, department, company and its name all filled: the header names a duty roster.
    bool complete() const;
    // Writes the header as its duty roster when complete; false after "Update of Duty
    // Roster Failed", when the window is to give up its changes and close.
    bool save();
    // Find (findOnly) or Build through "Duty Build and Locate", with hidden (when given)
    // out of sight meanwhile; true when a duty roster is shown.
    bool locate(bool findOnly, QWidget* hidden);
    // Asks, then deletes the current duty roster with its duties and crew; true when gone.
    bool deleteDutyRoster();

signals:
    // Leaving the header could not write it: the window closes as on Cancel.
    void saveFailed();
    // "Edit duty codes" put a duty on the duty roster.
    void dutyAdded();

private:
    void headerLeft();
    // What the boxes hold now, as the values shown: written, nothing typed over them.
    void showAsWritten();
    void enableControls(bool enabled);
    void sbOfficerClick();
    void sbCompanyClick();
    void sbDutyCodesClick();
    void btDailyDutiesClick();

    std::unique_ptr<Ui::DutyRosterHeader> ui;
    // The header's values; what a box holds is read from it, its typed text taken first.
    mutable ShownRow values_;
    TdmStationDuties* dm_ = nullptr;
    bool showing_ = false;
    bool saving_ = false;
};

} // namespace fire
