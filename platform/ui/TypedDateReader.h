#pragma once

#include <optional>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QObject>
#include <QPointer>

class QCalendarWidget;
class QKeyEvent;
class QLineEdit;

namespace fire {

class FieldLink;

// Makes a date or time picker a box the user types into as into a text box, and reads the
// text when focus leaves it or Return is pressed: the numbers in the order of the display
// format, separated by / - . : or blanks (or digits alone, two per part and two or four for
// the year), a year of one or two digits within 1950-2049; a colon only between the parts of
// a time, so a time alone is never read as a date. Dates are month/day/year whatever the
// machine's locale. A text it cannot read is refused with one message and stays in the box,
// selected for typing over, never turned into some other date. An emptied picker
// reads as its minimum (shown as its special value text: blank); stepping up or down from
// blank starts from today, and its calendar opens on this month. The picker holds
// wall-clock values (held as UTC), as the datasets do. A picker left at Qt's default
// minimum gets the lowest one, so that every year can be typed.
class TypedDateReader : public QObject {
    Q_OBJECT

public:
    // The reader of the picker, made on first use; a child of the picker.
    static TypedDateReader* on(QDateTimeEdit* edit);

    // Takes the picker's typed text into its value now. False when the text cannot be read:
    // the value stays and the text stays as typed.
    bool apply();
    // As apply(), raising the refusal message for a text that cannot be read.
    void take();
    // Shows a wall-clock value (the minimum, blank, for an invalid one), dropping what was
    // typed.
    void show(const QDateTime& value);
    // The message refusing the text typed in the picker, naming the picker by its caption.
    QString refusal() const;
    // The picker is a part of another control's link (the time of a date-time pair): a picker
    // without a label of its own is named as that control.
    void setPartOf(const FieldLink* link);
    // Puts the focus into the picker with what was typed kept and selected for typing over
    // (the picker taking the focus would show its last value again).
    void focusKeepingText();

    // The value of a text typed in a display format; parts the format lacks come from base,
    // time parts left off at the end are 0. Nothing when the text is no date of the format.
    static std::optional<QDateTime> read(const QString& text, const QString& format,
                                         const QDateTime& base = {});
    // 00-49 are 2000-2049, 50-99 are 1950-1999.
    static int fourDigitYear(int twoDigitYear);

signals:
    // The user changed the text by typing.
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TypedDateReader(QDateTimeEdit* edit);
    bool showsBlank() const;
    void watchCalendar();
    bool keyPress(QKeyEvent* key);
    bool calendarKeyPress(QKeyEvent* key);
    void replaceSelection(const QString& text);
    void erase(bool backward);
    // Tab and Backtab: to the next or previous control of the window that takes the focus.
    bool moveFocus(bool forward);
    // Shows the refusal and puts the focus back into the picker with the text kept.
    void refuse();

    QDateTimeEdit* edit_;
    QLineEdit* line_;
    QPointer<QCalendarWidget> calendar_; // the popup's, for a box that has one
    QPointer<const FieldLink> partOf_;   // the link whose part the picker is
    bool typed_ = false;                 // the text was typed and not read since
    bool replaceAll_ = false;            // the next key typed replaces the whole text
    bool selectPending_ = false;         // the text is to be selected once the focus is in
    bool refusing_ = false;              // the refusal's box is up
    bool refusalPending_ = false;        // focus left with a text that cannot be read
};

} // namespace fire
