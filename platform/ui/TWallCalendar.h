#pragma once

#include <array>
#include <functional>
#include <QColor>
#include <QDate>
#include <QFont>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace fire {

enum class TDayofWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
enum class TCalendarMonth {
    January,
    February,
    March,
    April,
    May,
    June,
    July,
    August,
    September,
    October,
    November,
    December
};
enum class TCalendarAlignment { Left, Right, Center };

// A font of the calendar with its colour. Text drawn in a system colour (the window-text
// colour, say) comes out black; day cells draw in their own text colour anyway.
struct TCalendarFont {
    QFont font;
    QColor color = Qt::black;
    bool systemColor = false;
    // The colour the text of the font is drawn in.
    QColor drawColor() const { return systemColor ? QColor(Qt::black) : color; }
};

// A month drawn like a wall calendar: the navigation row (year and month buttons, the month
// list, the year box), the weekday names, then six week rows of seven day cells. A day cell
// shows its day number and below it the text lines its owner puts there; cells are coloured
// one by one; a click on a day reports its date. Shows the years 1900 to 2099.
//
// Cells are named (column, row) from 0; rows 2 to 7 are the week rows 0 to 5.
class TWallCalendar : public QWidget {
    Q_OBJECT

public:
    static constexpr int ColCount = 7;
    static constexpr int RowCount = 8;
    static constexpr int FixedRows = 2;
    static constexpr int WeekRows = 6;
    static constexpr int GridLineWidth = 1;
    static constexpr int FirstYear = 1900;
    static constexpr int LastYear = 2099;

    // ARow is the week row, 0 to 5.
    using TClickCalendarEvent =
        std::function<void(TWallCalendar* Sender, int ACol, int ARow, const QDate& CellDate)>;
    using TChangeMonthEvent =
        std::function<void(TWallCalendar* Sender, TCalendarMonth PreviousMonth)>;
    using TChangeYearEvent = std::function<void(TWallCalendar* Sender, int PreviousYear)>;
    using TIncreaseCalendarEvent =
        std::function<void(TWallCalendar* Sender, TCalendarMonth PreviousMonth, int PreviousYear)>;
    using TDecreaseCalendarEvent = TIncreaseCalendarEvent;

    explicit TWallCalendar(QWidget* parent = nullptr);
    ~TWallCalendar() override;

    // Raised for a left press on a day cell that has a date.
    TClickCalendarEvent OnClickCalendar;
    TClickCalendarEvent OnDoubleClickCalendar;
    // Raised with the value shown before, only while the application is active and no
    // month button is moving the calendar.
    TChangeMonthEvent OnChangeMonth;
    TChangeYearEvent OnChangeYear;
    // Raised by the month buttons with the month and year shown before, also when the
    // calendar cannot move.
    TIncreaseCalendarEvent OnIncreaseCalendar;
    TDecreaseCalendarEvent OnDecreaseCalendar;

    TDayofWeek StartDayofWeek() const { return startDayofWeek_; }
    void SetStartDayofWeek(TDayofWeek day);
    int CalendarYear() const { return year_; }
    // A year outside 1900..2099 becomes the nearer end.
    void SetCalendarYear(int year);
    TCalendarMonth CalendarMonth() const { return month_; }
    void SetCalendarMonth(TCalendarMonth month);

    int FixedRowHeight() const { return fixedRowHeight_; }
    // 0 or less becomes 25.
    void SetFixedRowHeight(int height);
    int DayCellWidth() const { return dayCellWidth_; }
    void SetDayCellWidth(int width);
    int DayCellHeight() const { return dayCellHeight_; }
    void SetDayCellHeight(int height);

    QString DecreaseCalendarCaption() const { return captions_[decreaseMonthCol]; }
    void SetDecreaseCalendarCaption(const QString& text);
    QString IncreaseCalendarCaption() const { return captions_[increaseMonthCol]; }
    void SetIncreaseCalendarCaption(const QString& text);
    QString DecreaseYearCaption() const { return captions_[decreaseYearCol]; }
    void SetDecreaseYearCaption(const QString& text);
    QString IncreaseYearCaption() const { return captions_[increaseYearCol]; }
    void SetIncreaseYearCaption(const QString& text);

    // The colours every day cell gets when the month is filled.
    QColor CellTextColor() const { return cellTextColor_; }
    void SetCellTextColor(const QColor& color);
    QColor CellBackGroundColor() const { return cellBackGroundColor_; }
    void SetCellBackGroundColor(const QColor& color);

    static QString Version() { return QStringLiteral("2.0"); }

    bool ShowDayHighlight() const { return showDayHighlight_; }
    void SetShowDayHighlight(bool on);
    bool ShowCalendarHeader() const { return showCalendarHeader_; }
    void SetShowCalendarHeader(bool on);
    // Fills the free cells before and after the month with the neighbouring months' days.
    bool ShowExtraDays() const { return showExtraDays_; }
    void SetShowExtraDays(bool on);
    // The day-number colour of those days.
    QColor ExtraDayColor() const { return extraDayColor_; }
    void SetExtraDayColor(const QColor& color);
    // Keeps the selected day number when the month or year changes.
    bool RetainSelectedDay() const { return retainSelectedDay_; }
    void SetRetainSelectedDay(bool on) { retainSelectedDay_ = on; }

    const TCalendarFont& CellTextFont() const { return cellTextFont_; }
    void SetCellTextFont(const TCalendarFont& font);
    const TCalendarFont& DayofWeekFont() const { return dayofWeekFont_; }
    void SetDayofWeekFont(const TCalendarFont& font);
    // Also the font of the month list and the year box.
    const TCalendarFont& NavigationFont() const { return navigationFont_; }
    void SetNavigationFont(const TCalendarFont& font);

    // Pictures drawn instead of the button captions, cut to the cell's size.
    QPixmap IncreaseCalendarGlyph() const { return glyphs_[increaseMonthCol]; }
    QPixmap DecreaseCalendarGlyph() const { return glyphs_[decreaseMonthCol]; }
    QPixmap IncreaseYearGlyph() const { return glyphs_[increaseYearCol]; }
    QPixmap DecreaseYearGlyph() const { return glyphs_[decreaseYearCol]; }

    bool ShowMonthButtons() const { return showMonthButtons_; }
    void SetShowMonthButtons(bool on);
    bool ShowYearButtons() const { return showYearButtons_; }
    void SetShowYearButtons(bool on);
    // Starts a cell's hint with its date.
    bool ShowDateInHint() const { return showDateInHint_; }
    void SetShowDateInHint(bool on) { showDateInHint_ = on; }
    TCalendarAlignment CellTextAlignment() const { return cellTextAlignment_; }
    void SetCellTextAlignment(TCalendarAlignment alignment);
    TCalendarAlignment DayNumberAlignment() const { return dayNumberAlignment_; }
    void SetDayNumberAlignment(TCalendarAlignment alignment);
    bool CellWordWrap() const { return cellWordWrap_; }
    void SetCellWordWrap(bool on);

    // Fills the shown month again: every cell back to the default colours, without text.
    void FillMonth();

    // When the date lies in the shown month, makes its cell the selected one.
    bool SelectDate(const QDate& date);
    // When the date lies in the shown month, gives its cell the colours.
    bool SetDateColors(const QDate& date, const QColor& background, const QColor& text);
    // When the date lies in the shown month, or is one of the extra days shown, replaces its
    // cell's text lines by the text (lines split at line feeds).
    bool SetDateText(const QString& text, const QDate& date);

    QDate CellDate(int ACol, int ARow) const;
    QString CellDayNumber(int ACol, int ARow) const;
    QStringList CellLines(int ACol, int ARow) const;
    QColor CellBackground(int ACol, int ARow) const;
    QColor CellForeground(int ACol, int ARow) const;
    // A day of the previous or next month shown with the month.
    bool IsExtraDay(int ACol, int ARow) const;

    // The selected cell: its column, week row and date (invalid when it has none).
    int SelectedCol() const { return selectedCol_; }
    int SelectedRow() const { return selectedRow_; }
    QDate SelectedDate() const;

    // The first and the last date any cell shows.
    QDate FirstShownDate() const;
    QDate LastShownDate() const;

    // Where a cell of the grid (rows 0 to 7) is drawn.
    QRect CellRect(int col, int row) const;

    QComboBox* MonthList() const { return monthList_; }
    QSpinBox* YearBox() const { return yearBox_; }
    // The text box of the year box.
    QLineEdit* YearEdit() const { return yearEdit_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int decreaseYearCol = 0;
    static constexpr int decreaseMonthCol = 1;
    static constexpr int increaseMonthCol = 5;
    static constexpr int increaseYearCol = 6;
    static constexpr int defaultFixedRowHeight = 25;

    struct DayCell {
        QString dayNumber;
        int date = 0; // day number; 0 for none
        bool extra = false;
        QColor background;
        QColor foreground;
        QStringList lines;
    };

    DayCell& cell(int col, int weekRow) { return cells_[static_cast<size_t>(weekRow * 7 + col)]; }
    const DayCell& cell(int col, int weekRow) const
    {
        return cells_[static_cast<size_t>(weekRow * 7 + col)];
    }
    // The cell of a date of the shown month, or of any shown date; null when none.
    DayCell* monthCell(int dayNumber);
    DayCell* shownCell(int dayNumber);
    static bool validCell(int col, int weekRow);

    int rowHeight(int row) const;
    int rowTop(int row) const;
    int colLeft(int col) const;
    // The cell under a point: false outside the grid.
    bool cellAt(const QPoint& point, int& col, int& row) const;

    void press(const QPoint& point, bool secondOfDouble);
    void moveMonth(int step);
    // What the hint over a cell reads; empty over fixed cells and cells without text.
    QString hintFor(int col, int row) const;
    void updateHint(const QPoint& point);
    // The hint of the cell under the mouse follows a change of its text.
    void refreshHint();
    void setLines(DayCell& day, const QString& text);
    void takeYearText();

    void resizeToCells();
    void placeControls();
    void showMonthAndYear();
    bool changeEventsAllowed() const;

    void paintDayCell(class QPainter& painter, const QRect& rect, const DayCell& day) const;
    void paintFixedCell(class QPainter& painter, const QRect& rect, int col, int row) const;

    TDayofWeek startDayofWeek_ = TDayofWeek::Sunday;
    int year_ = 2000;
    TCalendarMonth month_ = TCalendarMonth::January;
    int fixedRowHeight_ = defaultFixedRowHeight;
    int dayCellWidth_ = 78;
    int dayCellHeight_ = 64;
    std::array<QString, ColCount> captions_;
    std::array<QPixmap, ColCount> glyphs_;
    QColor cellTextColor_ = Qt::black;
    QColor cellBackGroundColor_ = Qt::white;
    bool showDayHighlight_ = true;
    bool showCalendarHeader_ = true;
    bool showExtraDays_ = false;
    QColor extraDayColor_ = QColor(192, 192, 192);
    bool retainSelectedDay_ = false;
    TCalendarFont cellTextFont_;
    TCalendarFont dayofWeekFont_;
    TCalendarFont navigationFont_;
    bool showMonthButtons_ = true;
    bool showYearButtons_ = false;
    bool showDateInHint_ = false;
    TCalendarAlignment cellTextAlignment_ = TCalendarAlignment::Left;
    TCalendarAlignment dayNumberAlignment_ = TCalendarAlignment::Left;
    bool cellWordWrap_ = true;

    std::array<DayCell, ColCount * WeekRows> cells_;
    int selectedCol_ = 0;
    int selectedRow_ = 0;
    bool moving_ = false;          // a month button is moving the calendar
    bool showingControls_ = false; // the month list and year box are being set
    int hintCol_ = -1;
    int hintRow_ = -1;
    QComboBox* monthList_;
    QSpinBox* yearBox_;
    QLineEdit* yearEdit_ = nullptr;
};

} // namespace fire
