#include "platform/ui/TypedDateReader.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <vector>

namespace fire {

namespace {

enum class Part { Year, Month, Day, Hour, Minute, Second, Millisecond };

struct Layout {
    std::vector<Part> parts;
    bool twelveHour = false;
};

// The numeric parts of a QDateTime format in order; nothing for month or day names.
std::optional<Layout> layoutOf(const QString& format)
{
    Layout layout;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(QLatin1Char('\''), i + 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        switch (c.unicode()) {
        case 'y':
            layout.parts.push_back(Part::Year);
            break;
        case 'M':
        case 'd':
            if (run > 2)
                return std::nullopt;
            layout.parts.push_back(c == QLatin1Char('M') ? Part::Month : Part::Day);
            break;
        case 'h':
        case 'H':
            layout.parts.push_back(Part::Hour);
            break;
        case 'm':
            layout.parts.push_back(Part::Minute);
            break;
        case 's':
            layout.parts.push_back(Part::Second);
            break;
        case 'z':
            layout.parts.push_back(Part::Millisecond);
            break;
        case 'a':
        case 'A':
            layout.twelveHour = true;
            if (i + run < format.size() && format.at(i + run).toLower() == QLatin1Char('p'))
                ++run;
            break;
        case 't':
            return std::nullopt;
        default:
            break;
        }
        i += run;
    }
    return layout;
}

} // namespace

TypedDateReader* TypedDateReader::on(QDateTimeEdit* edit)
{
    if (auto* reader = edit->findChild<TypedDateReader*>(QString(), Qt::FindDirectChildrenOnly))
        return reader;
    return new TypedDateReader(edit);
}

TypedDateReader::TypedDateReader(QDateTimeEdit* edit) : QObject(edit), edit_(edit)
{
    // Below Qt's default minimum (1752) the picker refuses a year typed as 00-17 before it
    // is complete; 100 is the lowest it takes.
    if (edit->minimumDate() == QDate(1752, 9, 14))
        edit->setMinimumDate(QDate(100, 1, 1));
    edit->installEventFilter(this);
}

int TypedDateReader::fourDigitYear(int twoDigitYear)
{
    return twoDigitYear < 50 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

std::optional<QDateTime> TypedDateReader::read(const QString& text, const QString& format,
                                               const QDateTime& base)
{
    const std::optional<Layout> layout = layoutOf(format);
    if (!layout)
        return std::nullopt;
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QStringList numbers;
    for (const auto& match : number.globalMatch(text))
        numbers << match.captured();
    if (numbers.size() != static_cast<qsizetype>(layout->parts.size()))
        return std::nullopt;

    const QDate baseDate = base.isValid() ? base.date() : QDate(2000, 1, 1);
    int year = baseDate.year(), month = baseDate.month(), day = baseDate.day();
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    for (size_t i = 0; i < layout->parts.size(); ++i) {
        const QString& digits = numbers.at(static_cast<qsizetype>(i));
        const int value = digits.toInt();
        switch (layout->parts[i]) {
        case Part::Year:
            // The picker turns a typed "00" into "0000"; there is no year 0.
            year = digits.size() <= 2 || value == 0 ? fourDigitYear(value) : value;
            break;
        case Part::Month:
            month = value;
            break;
        case Part::Day:
            day = value;
            break;
        case Part::Hour:
            hour = value;
            break;
        case Part::Minute:
            minute = value;
            break;
        case Part::Second:
            second = value;
            break;
        case Part::Millisecond:
            millisecond = value;
            break;
        }
    }
    if (layout->twelveHour && hour >= 1 && hour <= 12) {
        const bool pm = text.contains(QLatin1String("pm"), Qt::CaseInsensitive);
        hour = hour % 12 + (pm ? 12 : 0);
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, millisecond);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

void TypedDateReader::apply()
{
    const auto* line = edit_->findChild<QLineEdit*>();
    if (!line)
        return;
    const QString text = line->text();
    if (!edit_->specialValueText().isEmpty() &&
        (text.trimmed().isEmpty() || text == edit_->specialValueText())) {
        edit_->setDateTime(edit_->minimumDateTime());
        return;
    }
    // Untouched text stays: with a two-digit year format it would move the century.
    if (!typed_)
        return;
    typed_ = false;
    const std::optional<QDateTime> typed = read(text, edit_->displayFormat(), edit_->dateTime());
    if (typed && *typed >= edit_->minimumDateTime() && *typed <= edit_->maximumDateTime())
        edit_->setDateTime(*typed);
}

bool TypedDateReader::showsBlank() const
{
    return !edit_->specialValueText().isEmpty() && edit_->dateTime() == edit_->minimumDateTime();
}

void TypedDateReader::startFromToday()
{
    edit_->setDate(QDate::currentDate());
    edit_->setCurrentSectionIndex(0);
    edit_->setSelectedSection(edit_->currentSection());
}

bool TypedDateReader::eventFilter(QObject* watched, QEvent* event)
{
    // A box being destroyed still sends its focus-out; by then it is no longer a date box.
    if (watched == edit_ && qobject_cast<QDateTimeEdit*>(watched) && !edit_->isReadOnly()) {
        if (event->type() == QEvent::FocusIn) {
            typed_ = false;
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                apply();
            } else if (!key->text().isEmpty() && key->text().at(0).isDigit()) {
                if (showsBlank())
                    startFromToday();
                typed_ = true;
            }
        } else if (event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            apply();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fire
