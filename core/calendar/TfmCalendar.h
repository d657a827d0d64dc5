#pragma once

#include "platform/data/Query.h"

#include <memory>
#include <QDate>
#include <QDialog>

namespace Ui {
class TfmCalendar;
}

namespace fire {

class TWallCalendar;

// "Events Calendar": the department's agenda as a month on the wall. Every day with events
// lists their categories; today is yellow, other event days have the hint colour. A click on
// a day opens that day's events.
class TfmCalendar : public QDialog {
    Q_OBJECT

public:
    explicit TfmCalendar(QWidget* parent = nullptr);
    ~TfmCalendar() override;

    // The events of the days shown, in date order.
    Query tqCalendar;

    TWallCalendar* Calendar() const;
    // Fills the shown month again with the events the database holds for it.
    void Reload();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void CalendarClick(const QDate& day);

    std::unique_ptr<Ui::TfmCalendar> ui;
    bool shown_ = false;
};

// The open events calendar; null while none is shown.
extern TfmCalendar* fmCalendar;

} // namespace fire
