/*
 * Shows the agenda one month at a time and opens a single day when it is clicked. The first show
 * selects today and calls Reload, and each move to another month or year calls it again through
 * the widget's callbacks. Reload takes the date range from the calendar widget, runs the one query
 * over it and writes colours and texts back into the cells. A click runs the day's dialog modally
 * and then reloads, so the cells follow what was changed there.
 */
#include "core/calendar/TfmCalendar.h"
#include "platform/data/Database.h"

#include "core/calendar/TfmCalEntry.h"
#include "platform/ui/TWallCalendar.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmCalendar.h"

#include <QApplication>
#include <QPalette>
#include <QShowEvent>

namespace fire {

TfmCalendar* fmCalendar = nullptr;

namespace {

// Today stands out in yellow whatever its events.
const QColor today = QColor(255, 255, 0);

QColor windowText()
{
    return QApplication::palette().color(QPalette::WindowText);
}

TCalendarFont calendarFont(bool bold)
{
    TCalendarFont f;
    f.font = QFont(QStringLiteral("MS Sans Serif"));
    f.font.setPixelSize(11);
    f.font.setBold(bold);
    f.color = windowText();
    f.systemColor = true;
    return f;
}

} // namespace

// Only sets things up: the query has its text but no dates yet, and stays closed until FormShow
// makes the first call of Reload.
TfmCalendar::TfmCalendar(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfmCalendar>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    tqCalendar.setObjectName(QStringLiteral("tqCalendar"));
    tqCalendar.setDatabaseName(fireDatabase);
    // Only the days shown, never the whole agenda; the index on the date serves the range.
    tqCalendar.setSql(QStringLiteral(
        "SELECT CALENDARID, CALENDARDATE, CATEGORY, DESCRIPTION FROM CALENDAR "
        "WHERE CALENDARDATE BETWEEN :FROMDATE AND :TODATE ORDER BY CALENDARDATE, CALENDARID"));

    TWallCalendar* calendar = ui->WallCalendar;
    calendar->SetDayCellWidth(78);
    calendar->SetDayCellHeight(58);
    calendar->SetFixedRowHeight(25);
    calendar->SetDecreaseCalendarCaption(QStringLiteral("        <"));
    calendar->SetIncreaseCalendarCaption(QStringLiteral("         >"));
    calendar->SetDecreaseYearCaption(QStringLiteral("       <<"));
    calendar->SetIncreaseYearCaption(QStringLiteral("       >>"));
    calendar->SetShowMonthButtons(true);
    calendar->SetShowYearButtons(true);
    calendar->SetShowExtraDays(true);
    calendar->SetExtraDayColor(QColor(192, 192, 192));
    calendar->SetRetainSelectedDay(false);
    calendar->SetCellTextColor(Qt::black);
    calendar->SetCellBackGroundColor(Qt::white);
    calendar->SetShowDayHighlight(true);
    calendar->SetShowDateInHint(false);
    calendar->SetCellTextAlignment(TCalendarAlignment::Left);
    calendar->SetDayNumberAlignment(TCalendarAlignment::Left);
    calendar->SetCellWordWrap(true);
    calendar->SetCellTextFont(calendarFont(false));
    calendar->SetDayofWeekFont(calendarFont(true));
    calendar->SetNavigationFont(calendarFont(true));

    // The callbacks drop their arguments because Reload asks the widget itself which days it
    // shows. RunUserAction stands around the call so that a failing query is handled there and
    // does not escape into the widget.
    const auto reload = [this] { RunUserAction([this] { Reload(); }); };
    calendar->OnChangeMonth = [reload](TWallCalendar*, TCalendarMonth) { reload(); };
    calendar->OnChangeYear = [reload](TWallCalendar*, int) { reload(); };
    calendar->OnIncreaseCalendar = [reload](TWallCalendar*, TCalendarMonth, int) { reload(); };
    calendar->OnDecreaseCalendar = [reload](TWallCalendar*, TCalendarMonth, int) { reload(); };
    calendar->OnClickCalendar = [this](TWallCalendar*, int, int, const QDate& day) {
        CalendarClick(day);
    };
    connect(ui->bbClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfmCalendar::~TfmCalendar() = default;

TWallCalendar* TfmCalendar::Calendar() const
{
    return ui->WallCalendar;
}

void TfmCalendar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FirstShown(event, shown_))
        RunUserAction([this] { FormShow(); });
}

void TfmCalendar::FormShow()
{
    const QDate now = QDate::currentDate();
    TWallCalendar* calendar = ui->WallCalendar;
    // The widget's months count from 0 while QDate counts from 1, so July goes in as 7 - 1 = 6.
    calendar->SetCalendarMonth(static_cast<TCalendarMonth>(now.month() - 1));
    calendar->SetCalendarYear(now.year());
    calendar->SelectDate(now);
    Reload();
}

void TfmCalendar::Reload()
{
    TWallCalendar* calendar = ui->WallCalendar;
    // The month is filled before its first and last shown dates are read, since those become the
    // query's range. The query is closed first, so the open below runs with the new dates.
    calendar->FillMonth();
    tqCalendar.close();
    tqCalendar.paramByName(QStringLiteral("FROMDATE")).setValue(calendar->FirstShownDate());
    tqCalendar.paramByName(QStringLiteral("TODATE")).setValue(calendar->LastShownDate());
    tqCalendar.open();

    const QDate now = QDate::currentDate();
    const QColor text = windowText();
    const QColor eventDay = QApplication::palette().color(QPalette::ToolTipBase);
    // Today is coloured outside the loop so that it stands out even without events; the loop then
    // leaves its colour alone and only adds its text.
    calendar->SetDateColors(now, today, text);
    QString cellText;
    QDate previous;
    for (tqCalendar.first(); !tqCalendar.eof(); tqCalendar.next()) {
        const QDate day = tqCalendar.fieldByName(QStringLiteral("CALENDARDATE")).asDate();
        const QString category = tqCalendar.fieldByName(QStringLiteral("CATEGORY")).asString();
        if (day != now)
            calendar->SetDateColors(day, eventDay, text);
        // Relies on the query's order by date: rows of one day follow each other. Two rows of 3
        // May, "DRILL" and "MEETING", give "DRILL" and then "DRILL", a line break and "MEETING";
        // the first row of 4 May starts afresh. The text is set again on each row, so the day's
        // last row leaves the full list and nothing remains to be written after the loop.
        if (!previous.isValid() || day > previous)
            cellText = category;
        else
            cellText += QLatin1Char('\n') + category;
        previous = day;
        calendar->SetDateText(cellText, day);
    }
    calendar->update();
}

void TfmCalendar::CalendarClick(const QDate& day)
{
    {
        // The result of the dialog is ignored because it writes its changes at once, so even a
        // cancelled visit may have altered the day. The inner block destroys the dialog before the
        // month is read again.
        TfmCalEntry entry(day, this);
        entry.exec();
    }
    Reload();
}

} // namespace fire
