#pragma once

#include <optional>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QObject>

namespace fire {

// Reads what the user typed into a date picker when focus leaves it or Return is pressed:
// the numbers in the order of the display format, a year of one or two digits within
// 1950-2049, an emptied picker as its minimum (shown as its special value text: blank).
// Typing a digit into a blank picker starts from today's date, first section selected.
// A picker left at Qt's default minimum gets the lowest one, so that every two-digit year
// can be typed.
class TypedDateReader : public QObject {
    Q_OBJECT

public:
    // The reader of the picker, made on first use; a child of the picker.
    static TypedDateReader* on(QDateTimeEdit* edit);

    // Takes the picker's typed text into its value now.
    void apply();

    // The value of a text typed in a display format; parts the format lacks come from base.
    // Nothing when the text does not hold one number per part or is no valid date.
    static std::optional<QDateTime> read(const QString& text, const QString& format,
                                         const QDateTime& base = {});
    // 00-49 are 2000-2049, 50-99 are 1950-1999.
    static int fourDigitYear(int twoDigitYear);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TypedDateReader(QDateTimeEdit* edit);
    bool showsBlank() const;
    void startFromToday();

    QDateTimeEdit* edit_;
    bool typed_ = false; // digits typed since the picker took the focus or was read
};

} // namespace fire
