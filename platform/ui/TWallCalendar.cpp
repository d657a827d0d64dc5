/*
 * Draws one month as a grid of day cells under a navigation row and a row of weekday names, and
 * lets the user move through months and years. The month and year set by the setters, the list,
 * the year box or the arrows lead to FillMonth(), which rebuilds cells_; painting, hit testing,
 * hints and date lookups all read those cells. Positions come in two kinds: grid rows include the
 * header rows, week rows start below them, and FixedRows is the difference. Two flags guard
 * against feedback: showingControls_ while the controls are being set, moving_ while an arrow
 * changes the month.
 */
#include "platform/ui/TWallCalendar.h"

#include "platform/text/DayNumbers.h"

#include <algorithm>
#include <QComboBox>
#include <qdrawutil.h>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QToolTip>

namespace fire {

namespace {

constexpr int cellMargin = 3;
constexpr int captionIndent = 2;

// TCalendarMonth counts from 0 like the list's index, dates count months from 1.
int monthNumber(TCalendarMonth month)
{
    return static_cast<int>(month) + 1;
}

// 0 for a year the calendar does not show.
int daysInMonth(int month, int year)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < TWallCalendar::FirstYear || year > TWallCalendar::LastYear || month < 1 ||
        month > 12)
        return 0;
    // The leap year rule is left to dmyToDayNumber(), which answers badDate for a 29 February that
    // does not exist.
    if (month == 2 && dmyToDayNumber(29, 2, year) != badDate)
        return 29;
    return days[month - 1];
}

Qt::Alignment horizontal(TCalendarAlignment alignment)
{
    switch (alignment) {
    case TCalendarAlignment::Right:
        return Qt::AlignRight;
    case TCalendarAlignment::Center:
        return Qt::AlignHCenter;
    case TCalendarAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

TWallCalendar::TWallCalendar(QWidget* parent)
    : QWidget(parent), monthList_(new QComboBox(this)), yearBox_(new QSpinBox(this))
{
    setObjectName(QStringLiteral("WallCalendar"));
    setMouseTracking(true);
    captions_[decreaseYearCol] = QStringLiteral("        <-");
    captions_[decreaseMonthCol] = QStringLiteral("         <");
    captions_[increaseMonthCol] = QStringLiteral("         >");
    captions_[increaseYearCol] = QStringLiteral("        ->");
    for (TCalendarFont* f : {&cellTextFont_, &dayofWeekFont_, &navigationFont_})
        f->font = font();

    monthList_->setObjectName(QStringLiteral("cbMonth"));
    for (int m = 1; m <= 12; ++m)
        monthList_->addItem(QLocale::c().standaloneMonthName(m, QLocale::LongFormat));
    monthList_->setMaxVisibleItems(12);
    yearBox_->setObjectName(QStringLiteral("seYear"));
    yearBox_->setRange(FirstYear, LastYear);
    yearEdit_ = yearBox_->findChild<QLineEdit*>();
    yearEdit_->setMaxLength(4);
    // Both the spin box and its inner line are watched, so a FocusOut at either one settles the
    // year.
    yearBox_->installEventFilter(this);
    yearEdit_->installEventFilter(this);
    connect(monthList_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Without this test, showMonthAndYear() setting the list would be taken for the user's
        // choice.
        if (!showingControls_ && index >= 0)
            SetCalendarMonth(static_cast<TCalendarMonth>(index));
    });
    // Every year typed in full moves the calendar at once; the rest waits for leaving the box.
    connect(yearBox_, &QSpinBox::textChanged, this, [this](const QString& text) {
        if (showingControls_)
            return;
        bool ok = false;
        const int year = text.trimmed().toInt(&ok);
        if (ok && year >= FirstYear && year <= LastYear)
            SetCalendarYear(year);
    });

    // SelectDate() searches the cells, so the month has to be filled before it.
    showMonthAndYear();
    FillMonth();
    SelectDate(QDate(year_, monthNumber(month_), 1));
    resizeToCells();
}

TWallCalendar::~TWallCalendar() = default;

// ---- properties ----------------------------------------------------------------------------

void TWallCalendar::SetStartDayofWeek(TDayofWeek day)
{
    if (day == startDayofWeek_)
        return;
    startDayofWeek_ = day;
    FillMonth();
}

void TWallCalendar::SetCalendarYear(int year)
{
    year = std::clamp(year, static_cast<int>(FirstYear), static_cast<int>(LastYear));
    if (year == year_)
        return;
    // The selected date is read out of the cells, so it must be taken before FillMonth() replaces
    // them. With retainSelectedDay_ off, the selection stays at the same place in the grid.
    const QDate selected = retainSelectedDay_ ? SelectedDate() : QDate();
    const int previous = year_;
    year_ = year;
    showMonthAndYear();
    FillMonth();
    // Raised once the new month is in the cells, so a handler can already give its days texts and
    // colours.
    if (changeEventsAllowed() && OnChangeYear)
        OnChangeYear(this, previous);
    // The day is cut to the month's length: 29 February moved to a year without one becomes 28
    // February.
    if (selected.isValid())
        SelectDate(QDate(year_, monthNumber(month_),
                         std::min(selected.day(), daysInMonth(monthNumber(month_), year_))));
}

void TWallCalendar::SetCalendarMonth(TCalendarMonth month)
{
    if (month == month_)
        return;
    // Works like SetCalendarYear(): the date is taken before the refill and selected again after
    // it, so 31 March becomes 30 April.
    const QDate selected = retainSelectedDay_ ? SelectedDate() : QDate();
    const TCalendarMonth previous = month_;
    month_ = month;
    showMonthAndYear();
    FillMonth();
    if (changeEventsAllowed() && OnChangeMonth)
        OnChangeMonth(this, previous);
    if (selected.isValid())
        SelectDate(QDate(year_, monthNumber(month_),
                         std::min(selected.day(), daysInMonth(monthNumber(month_), year_))));
}

void TWallCalendar::SetFixedRowHeight(int height)
{
    // Zero or less brings back the default height.
    fixedRowHeight_ = height <= 0 ? defaultFixedRowHeight : height;
    resizeToCells();
}

void TWallCalendar::SetDayCellWidth(int width)
{
    dayCellWidth_ = std::max(0, width);
    resizeToCells();
}

void TWallCalendar::SetDayCellHeight(int height)
{
    dayCellHeight_ = std::max(0, height);
    resizeToCells();
}

void TWallCalendar::SetDecreaseCalendarCaption(const QString& text)
{
    captions_[decreaseMonthCol] = text;
    update();
}

void TWallCalendar::SetIncreaseCalendarCaption(const QString& text)
{
    captions_[increaseMonthCol] = text;
    update();
}

void TWallCalendar::SetDecreaseYearCaption(const QString& text)
{
    captions_[decreaseYearCol] = text;
    update();
}

void TWallCalendar::SetIncreaseYearCaption(const QString& text)
{
    captions_[increaseYearCol] = text;
    update();
}

void TWallCalendar::SetCellTextColor(const QColor& color)
{
    cellTextColor_ = color;
    update();
}

void TWallCalendar::SetCellBackGroundColor(const QColor& color)
{
    cellBackGroundColor_ = color;
    update();
}

void TWallCalendar::SetShowDayHighlight(bool on)
{
    showDayHighlight_ = on;
    update();
}

void TWallCalendar::SetShowCalendarHeader(bool on)
{
    if (on == showCalendarHeader_)
        return;
    showCalendarHeader_ = on;
    // A hidden header has rows of height 0, so the whole widget changes its size.
    resizeToCells();
}

void TWallCalendar::SetShowExtraDays(bool on)
{
    if (on == showExtraDays_)
        return;
    showExtraDays_ = on;
    FillMonth();
}

void TWallCalendar::SetExtraDayColor(const QColor& color)
{
    extraDayColor_ = color;
    update();
}

void TWallCalendar::SetCellTextFont(const TCalendarFont& font)
{
    cellTextFont_ = font;
    update();
}

void TWallCalendar::SetDayofWeekFont(const TCalendarFont& font)
{
    dayofWeekFont_ = font;
    update();
}

void TWallCalendar::SetNavigationFont(const TCalendarFont& font)
{
    navigationFont_ = font;
    // The month list and the year box draw themselves, so they need the font as well as the
    // painted arrows.
    monthList_->setFont(font.font);
    yearBox_->setFont(font.font);
    update();
}

void TWallCalendar::SetShowMonthButtons(bool on)
{
    showMonthButtons_ = on;
    update();
}

void TWallCalendar::SetShowYearButtons(bool on)
{
    showYearButtons_ = on;
    update();
}

void TWallCalendar::SetCellTextAlignment(TCalendarAlignment alignment)
{
    cellTextAlignment_ = alignment;
    update();
}

void TWallCalendar::SetDayNumberAlignment(TCalendarAlignment alignment)
{
    dayNumberAlignment_ = alignment;
    update();
}

void TWallCalendar::SetCellWordWrap(bool on)
{
    cellWordWrap_ = on;
    update();
}

// ---- the month -----------------------------------------------------------------------------

void TWallCalendar::FillMonth()
{
    // A refill starts from blank cells: texts and colours given to single dates are lost and have
    // to be set again for the month now shown.
    for (DayCell& day : cells_)
        day = DayCell{QString(), 0, false, cellBackGroundColor_, cellTextColor_, {}};
    const int month = monthNumber(month_);
    const int length = daysInMonth(month, year_);
    // A year out of range leaves the grid blank.
    if (length == 0) {
        refreshHint();
        update();
        return;
    }
    const auto put = [this](int index, int day, int ofMonth, int year, bool extra) {
        DayCell& c = cells_[static_cast<size_t>(index)];
        c.dayNumber = QString::number(day);
        c.date = dmyToDayNumber(day, ofMonth, year);
        c.extra = extra;
    };
    const int first = dmyToDayNumber(1, month, year_);
    // Counts the cells before the 1st. dayOfWeek() is taken as 1 to 7 and startDayofWeek_ as 0 to
    // 6; adding 7 keeps the sum from going negative. Weekday 4 with start 0 gives 3, and weekday 1
    // with start 1 gives (1 - 1 - 1 + 7) % 7 = 6.
    const int offset = (dayOfWeek(first) - 1 - static_cast<int>(startDayofWeek_) + 7) % 7;
    // Before January of FirstYear there is no month to take days from; those cells stay blank.
    const bool previousExists = !(month == 1 && year_ == FirstYear);
    if (showExtraDays_ && offset > 0 && previousExists) {
        const int previousMonth = month == 1 ? 12 : month - 1;
        const int previousYear = month == 1 ? year_ - 1 : year_;
        const int previousLength = daysInMonth(previousMonth, previousYear);
        // Runs backwards from the cell before the 1st. With offset 3 and a previous month of 31
        // days, columns 2, 1 and 0 get 31, 30 and 29.
        for (int col = offset - 1; col >= 0; --col)
            put(col, previousLength - (offset - 1 - col), previousMonth, previousYear, true);
    }
    for (int day = 1; day <= length; ++day)
        put(offset + day - 1, day, month, year_, false);
    const bool nextExists = !(month == 12 && year_ == LastYear);
    if (showExtraDays_ && nextExists) {
        const int nextMonth = month == 12 ? 1 : month + 1;
        const int nextYear = month == 12 ? year_ + 1 : year_;
        // The following month takes what is left of the grid: with offset 3 and 30 days, its 1st
        // goes to index 33.
        for (int index = offset + length, day = 1; index < ColCount * WeekRows; ++index, ++day)
            put(index, day, nextMonth, nextYear, true);
    }
    // The mouse may be resting on a cell whose text has just gone.
    refreshHint();
    update();
}

// Finds a day of the month itself, not one of a neighbouring month. Blank cells carry date 0, so
// the test for a day number keeps them from matching.
TWallCalendar::DayCell* TWallCalendar::monthCell(int dayNumber)
{
    for (DayCell& day : cells_)
        if (day.date == dayNumber && !day.extra && !day.dayNumber.isEmpty())
            return &day;
    return nullptr;
}

// Takes the neighbouring months' days too, so SetDateText() can write on them while SelectDate()
// and SetDateColors() cannot reach them.
TWallCalendar::DayCell* TWallCalendar::shownCell(int dayNumber)
{
    for (DayCell& day : cells_)
        if (day.date == dayNumber && !day.dayNumber.isEmpty())
            return &day;
    return nullptr;
}

bool TWallCalendar::validCell(int col, int weekRow)
{
    return col >= 0 && col < ColCount && weekRow >= 0 && weekRow < WeekRows;
}

bool TWallCalendar::SelectDate(const QDate& date)
{
    const DayCell* day = monthCell(dayNumberFromDate(date));
    // A date outside the current month leaves the selection where it was.
    if (!day)
        return false;
    // The cells lie row after row, so the distance from the first one gives both coordinates:
    // index 17 in seven columns is column 3, week row 2.
    const int index = static_cast<int>(day - cells_.data());
    selectedCol_ = index % ColCount;
    selectedRow_ = index / ColCount;
    update();
    return true;
}

bool TWallCalendar::SetDateColors(const QDate& date, const QColor& background, const QColor& text)
{
    DayCell* day = monthCell(dayNumberFromDate(date));
    if (!day)
        return false;
    // Repaints only when a colour really differs, so giving a day the same colours again costs
    // nothing.
    if (day->background != background || day->foreground != text) {
        day->background = background;
        day->foreground = text;
        update();
    }
    return true;
}

bool TWallCalendar::SetDateText(const QString& text, const QDate& date)
{
    DayCell* day = shownCell(dayNumberFromDate(date));
    if (!day)
        return false;
    setLines(*day, text);
    return true;
}

void TWallCalendar::setLines(DayCell& day, const QString& text)
{
    QString lines = text;
    // Dropping the carriage returns makes "a\r\nb" two clean lines, "a" and "b".
    lines.remove(QLatin1Char('\r'));
    day.lines = lines.split(QLatin1Char('\n'));
    refreshHint();
    update();
}

// ARow counts week rows from 0, without the header, unlike the row of CellRect(). A place outside
// the grid or a blank cell gives an invalid date.
QDate TWallCalendar::CellDate(int ACol, int ARow) const
{
    if (!validCell(ACol, ARow) || cell(ACol, ARow).dayNumber.isEmpty())
        return {};
    return dateFromDayNumber(cell(ACol, ARow).date);
}

QString TWallCalendar::CellDayNumber(int ACol, int ARow) const
{
    return validCell(ACol, ARow) ? cell(ACol, ARow).dayNumber : QString();
}

QStringList TWallCalendar::CellLines(int ACol, int ARow) const
{
    return validCell(ACol, ARow) ? cell(ACol, ARow).lines : QStringList();
}

QColor TWallCalendar::CellBackground(int ACol, int ARow) const
{
    return validCell(ACol, ARow) ? cell(ACol, ARow).background : QColor();
}

QColor TWallCalendar::CellForeground(int ACol, int ARow) const
{
    return validCell(ACol, ARow) ? cell(ACol, ARow).foreground : QColor();
}

bool TWallCalendar::IsExtraDay(int ACol, int ARow) const
{
    return validCell(ACol, ARow) && cell(ACol, ARow).extra;
}

QDate TWallCalendar::SelectedDate() const
{
    // Invalid while the selection is on a blank cell.
    return CellDate(selectedCol_, selectedRow_);
}

QDate TWallCalendar::FirstShownDate() const
{
    // Blank cells are passed over: without extra days this is the 1st of the month, with them it
    // can be a day of the month before.
    for (const DayCell& day : cells_)
        if (!day.dayNumber.isEmpty())
            return dateFromDayNumber(day.date);
    return {};
}

QDate TWallCalendar::LastShownDate() const
{
    for (auto it = cells_.rbegin(); it != cells_.rend(); ++it)
        if (!it->dayNumber.isEmpty())
            return dateFromDayNumber(it->date);
    return {};
}

// ---- navigation ----------------------------------------------------------------------------

bool TWallCalendar::changeEventsAllowed() const
{
    // moveMonth() reports through its own events, so the change events are held back while it
    // runs. They are also held back while the application is not the active one.
    return !moving_ && QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void TWallCalendar::moveMonth(int step)
{
    const TCalendarMonth previousMonth = month_;
    const int previousYear = year_;
    // The month counts from 0, so January gives -1 and December 12; both cross into another year.
    const int month = static_cast<int>(month_) + step;
    // Crossing a year calls two setters; the flag keeps one click from raising a year and a month
    // event besides its own.
    moving_ = true;
    if (month < 0) {
        if (year_ > FirstYear) {
            SetCalendarYear(year_ - 1);
            SetCalendarMonth(TCalendarMonth::December);
        }
    } else if (month > 11) {
        if (year_ < LastYear) {
            SetCalendarYear(year_ + 1);
            SetCalendarMonth(TCalendarMonth::January);
        }
    } else {
        SetCalendarMonth(static_cast<TCalendarMonth>(month));
    }
    moving_ = false;
    if (step < 0 && OnDecreaseCalendar)
        OnDecreaseCalendar(this, previousMonth, previousYear);
    if (step > 0 && OnIncreaseCalendar)
        OnIncreaseCalendar(this, previousMonth, previousYear);
}

void TWallCalendar::press(const QPoint& point, bool secondOfDouble)
{
    int col = 0;
    int row = 0;
    // A click on a grid line hits no cell.
    if (!cellAt(point, col, row))
        return;
    if (row == 0) {
        if (showMonthButtons_ && col == decreaseMonthCol)
            moveMonth(-1);
        else if (showMonthButtons_ && col == increaseMonthCol)
            moveMonth(1);
        else if (showYearButtons_ && col == decreaseYearCol && year_ > FirstYear)
            SetCalendarYear(year_ - 1);
        else if (showYearButtons_ && col == increaseYearCol && year_ < LastYear)
            SetCalendarYear(year_ + 1);
        // The navigation row ends here, also for a column whose arrow is hidden, so it never
        // selects a day.
        return;
    }
    if (row < FixedRows)
        return;
    const int weekRow = row - FixedRows;
    // A blank cell can be selected as well, but the click handlers run only for a cell with a
    // date.
    selectedCol_ = col;
    selectedRow_ = weekRow;
    update();
    const DayCell& day = cell(col, weekRow);
    if (day.dayNumber.isEmpty())
        return;
    const TClickCalendarEvent& handler = secondOfDouble ? OnDoubleClickCalendar : OnClickCalendar;
    if (handler)
        handler(this, col, weekRow, dateFromDayNumber(day.date));
}

void TWallCalendar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        press(event->position().toPoint(), false);
    QWidget::mousePressEvent(event);
}

void TWallCalendar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press, after an ordinary first one. On an
    // arrow it therefore makes a second step, and on a day OnClickCalendar has already run.
    if (event->button() == Qt::LeftButton)
        press(event->position().toPoint(), true);
    // QWidget's own handler would pass the event to mousePressEvent() and run press() once more.
    event->accept();
}

bool TWallCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == yearBox_ || watched == yearEdit_) && event->type() == QEvent::FocusOut)
        takeYearText();
    return QWidget::eventFilter(watched, event);
}

void TWallCalendar::takeYearText()
{
    // Leaving the box settles what it holds: nothing or a smaller year is the first year, a
    // larger one the last.
    const QString text = yearEdit_->text().trimmed();
    bool ok = false;
    const int typed = text.toInt(&ok);
    // Text that is no number, an empty box included, gives FirstYear.
    const int year = !ok ? FirstYear : std::clamp(typed, FirstYear, LastYear);
    SetCalendarYear(year);
    // SetCalendarYear() returns early for an unchanged year, which would leave the typed text
    // standing in the box.
    showMonthAndYear();
}

void TWallCalendar::showMonthAndYear()
{
    showingControls_ = true;
    monthList_->setCurrentIndex(static_cast<int>(month_));
    yearBox_->setValue(year_);
    // Puts the year back into the line where setValue() left other text in it.
    if (yearEdit_->text() != QString::number(year_))
        yearEdit_->setText(QString::number(year_));
    showingControls_ = false;
}

// ---- hints ---------------------------------------------------------------------------------

QString TWallCalendar::hintFor(int col, int row) const
{
    // Header cells have no hint.
    if (row < FixedRows)
        return {};
    const DayCell& day = cell(col, row - FixedRows);
    const QString text = day.lines.join(QLatin1Char('\n')).trimmed();
    if (text.isEmpty())
        return {};
    if (!showDateInHint_)
        return text;
    return QLocale::system().toString(dateFromDayNumber(day.date), QLocale::LongFormat) +
           QLatin1Char('\n') + text;
}

void TWallCalendar::updateHint(const QPoint& point)
{
    int col = -1;
    int row = -1;
    if (!cellAt(point, col, row))
        col = row = -1;
    const QString hint = col < 0 ? QString() : hintFor(col, row);
    // The old hint is closed even when the next cell has the same text, so that it does not stay
    // behind at the former cell.
    if (col != hintCol_ || row != hintRow_ || hint != toolTip())
        QToolTip::hideText();
    hintCol_ = col;
    hintRow_ = row;
    setToolTip(hint);
}

void TWallCalendar::refreshHint()
{
    // Below 0 the mouse is over no cell. Otherwise the cell under it may have got a new text
    // without any mouse movement.
    if (hintCol_ < 0)
        return;
    const QString hint = hintFor(hintCol_, hintRow_);
    if (hint == toolTip())
        return;
    QToolTip::hideText();
    setToolTip(hint);
}

void TWallCalendar::mouseMoveEvent(QMouseEvent* event)
{
    updateHint(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TWallCalendar::leaveEvent(QEvent* event)
{
    // Forgetting the cell keeps refreshHint() from setting a hint after the mouse has left.
    hintCol_ = hintRow_ = -1;
    setToolTip(QString());
    QWidget::leaveEvent(event);
}

// ---- geometry ------------------------------------------------------------------------------

int TWallCalendar::rowHeight(int row) const
{
    // Height 0 is how a hidden header drops out of painting and hit testing.
    if (row < FixedRows)
        return showCalendarHeader_ ? fixedRowHeight_ : 0;
    return dayCellHeight_;
}

int TWallCalendar::rowTop(int row) const
{
    // A grid line precedes the first row and follows each further one: with lines of 1 and header
    // rows of 20, row 2 starts at 1 + 21 + 21 = 43.
    int top = GridLineWidth;
    for (int r = 0; r < row; ++r)
        top += rowHeight(r) + GridLineWidth;
    return top;
}

int TWallCalendar::colLeft(int col) const
{
    return GridLineWidth + col * (dayCellWidth_ + GridLineWidth);
}

QRect TWallCalendar::CellRect(int col, int row) const
{
    // The row counts the header rows, so week row 0 is row FixedRows here.
    return {colLeft(col), rowTop(row), dayCellWidth_, rowHeight(row)};
}

// On a miss col and row keep what the caller put in them.
bool TWallCalendar::cellAt(const QPoint& point, int& col, int& row) const
{
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c)
            if (rowHeight(r) > 0 && CellRect(c, r).contains(point)) {
                col = c;
                row = r;
                return true;
            }
    return false;
}

QSize TWallCalendar::sizeHint() const
{
    const int fixed = showCalendarHeader_ ? fixedRowHeight_ : 0;
    return {ColCount * dayCellWidth_ + 8 * GridLineWidth + 3,
            WeekRows * dayCellHeight_ + FixedRows * fixed + 7 * GridLineWidth + 4};
}

void TWallCalendar::resizeToCells()
{
    // The size is fixed, so a layout cannot stretch the widget away from its cells.
    setFixedSize(sizeHint());
    placeControls();
    update();
}

void TWallCalendar::placeControls()
{
    monthList_->setVisible(showCalendarHeader_);
    yearBox_->setVisible(showCalendarHeader_);
    if (!showCalendarHeader_)
        return;
    // The list spans columns 2 and 3 of the navigation row and the year box takes column 4;
    // paintFixedCell() draws no arrow in these three.
    const QRect month = CellRect(2, 0).united(CellRect(3, 0));
    monthList_->setGeometry(month);
    const QRect year = CellRect(4, 0);
    yearBox_->setGeometry(year.adjusted(0, 0, 0, -1));
}

// ---- painting ------------------------------------------------------------------------------

void TWallCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // This fill stays visible between the cells and so forms the grid lines.
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    for (int row = 0; row < RowCount; ++row) {
        if (rowHeight(row) <= 0)
            continue;
        for (int col = 0; col < ColCount; ++col) {
            const QRect r = CellRect(col, row);
            if (row >= FixedRows)
                paintDayCell(painter, r, cell(col, row - FixedRows));
            else
                paintFixedCell(painter, r, col, row);
        }
    }
    // Drawn last, or the cells would cover the frame. The selection counts week rows, hence
    // FixedRows.
    if (showDayHighlight_)
        qDrawShadeRect(&painter, CellRect(selectedCol_, selectedRow_ + FixedRows), palette(), false,
                       1, 1);
}

void TWallCalendar::paintDayCell(QPainter& painter, const QRect& rect, const DayCell& day) const
{
    painter.fillRect(rect, day.background);
    painter.setFont(cellTextFont_.font);
    if (!day.dayNumber.isEmpty()) {
        // The extra day colour goes to the number alone; the cell's text keeps its own foreground.
        painter.setPen(showExtraDays_ && day.extra ? extraDayColor_ : day.foreground);
        QRect numberRect = rect;
        if (dayNumberAlignment_ == TCalendarAlignment::Left)
            numberRect.adjust(cellMargin, 0, 0, 0);
        else if (dayNumberAlignment_ == TCalendarAlignment::Right)
            numberRect.adjust(0, 0, -cellMargin, 0);
        painter.drawText(
            numberRect,
            static_cast<int>(horizontal(dayNumberAlignment_) | Qt::AlignTop | Qt::TextSingleLine),
            day.dayNumber);
    }
    const QString text = day.lines.join(QLatin1Char('\n')).trimmed();
    if (text.isEmpty())
        return;
    // A line break first: the text starts on the line below the day number.
    QRect textRect = rect;
    if (cellTextAlignment_ != TCalendarAlignment::Center)
        textRect.adjust(cellMargin, 0, -cellMargin, 0);
    int flags = static_cast<int>(horizontal(cellTextAlignment_) | Qt::AlignTop);
    if (cellWordWrap_)
        flags |= Qt::TextWordWrap;
    painter.setPen(day.foreground);
    painter.save();
    // Text too long for the cell is cut at its edge; save() and restore() keep the clip from
    // reaching the cells painted next.
    painter.setClipRect(rect);
    painter.drawText(textRect, flags, QLatin1Char('\n') + text);
    painter.restore();
}

void TWallCalendar::paintFixedCell(QPainter& painter, const QRect& rect, int col, int row) const
{
    painter.fillRect(rect, palette().color(QPalette::Button));
    // One pixel larger on all sides, so the panel's edge lies over the grid lines.
    const QRect edge = rect.adjusted(-1, -1, 1, 1);
    if (row == 0 && col >= 2 && col <= 4) {
        qDrawShadePanel(&painter, edge, palette(), false, 1);
        return;
    }
    const TCalendarFont& f = row == 0 ? navigationFont_ : dayofWeekFont_;
    painter.setFont(f.font);
    painter.setPen(f.drawColor());
    if (row == 1) {
        // weekdayName() is given 1 to 7, and the remainder wraps the week: start 1 at column 6
        // gives (1 + 6) % 7 + 1 = 1.
        const int weekday = (static_cast<int>(startDayofWeek_) + col) % 7 + 1;
        painter.drawText(rect.adjusted(captionIndent, captionIndent, 0, 0),
                         static_cast<int>(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine),
                         weekdayName(weekday));
    } else {
        const bool monthButton = col == decreaseMonthCol || col == increaseMonthCol;
        const bool shown = monthButton ? showMonthButtons_ : showYearButtons_;
        if (shown) {
            const QPixmap& glyph = glyphs_[static_cast<size_t>(col)];
            // A picture takes the place of the caption text.
            if (!glyph.isNull()) {
                // A picture larger than the cell is cut at its right and bottom: 40 pixels wide in
                // a cell of 30 shows its left 30.
                const QPixmap cut = glyph.copy(0, 0, std::min(glyph.width(), dayCellWidth_),
                                               std::min(glyph.height(), fixedRowHeight_));
                painter.drawPixmap(rect.center().x() - cut.width() / 2 + 1,
                                   rect.center().y() - cut.height() / 2 + 1, cut);
            } else {
                painter.drawText(
                    rect.adjusted(captionIndent, captionIndent, 0, 0),
                    static_cast<int>(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine),
                    captions_[static_cast<size_t>(col)]);
            }
        }
    }
    qDrawShadePanel(&painter, edge, palette(), false, 1);
}

} // namespace fire
