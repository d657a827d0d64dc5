#include "platform/ui/TypedDateReader.h"

#include "platform/data/Field.h"
#include "platform/data/WallClock.h"
#include "platform/ui/AcceptButtons.h"
#include "platform/ui/CancelButton.h"
#include "platform/ui/ControlCaption.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Messages.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <stdexcept>
#include <vector>

namespace fire {

namespace {

enum class Part { Year, Month, Day, Hour, Minute, Second, Millisecond };

bool isDatePart(Part part)
{
    return part == Part::Year || part == Part::Month || part == Part::Day;
}

// The numeric parts of a QDateTime format in order; nothing for month or day names.
std::optional<std::vector<Part>> partsOf(const QString& format)
{
    std::vector<Part> parts;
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
            parts.push_back(Part::Year);
            break;
        case 'M':
        case 'd':
            if (run > 2)
                return std::nullopt;
            parts.push_back(c == QLatin1Char('M') ? Part::Month : Part::Day);
            break;
        case 'h':
        case 'H':
            parts.push_back(Part::Hour);
            break;
        case 'm':
            parts.push_back(Part::Minute);
            break;
        case 's':
            parts.push_back(Part::Second);
            break;
        case 'z':
            parts.push_back(Part::Millisecond);
            break;
        case 't':
            return std::nullopt;
        default:
            break;
        }
        i += run;
    }
    return parts;
}

// Only the digits 0-9 are digits of a date: other scripts' digits (Arabic-Indic, full width)
// would read as numbers the box never shows back.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A display format that shows the year with two digits ("MM/dd/yy") can show back only the
// years the two digits are read as.
bool showsTwoDigitYears(const QString& format)
{
    return format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyy"));
}

bool isSeparator(QChar c)
{
    return c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') ||
           c == QLatin1Char(':');
}

// How many digits of a run without separators the part takes.
qsizetype widthOf(Part part, qsizetype available)
{
    switch (part) {
    case Part::Year:
        return available >= 4 ? 4 : available;
    case Part::Millisecond:
        return std::min<qsizetype>(available, 3);
    default:
        return std::min<qsizetype>(available, 2);
    }
}

// The display format of a picker: its own when it shows the date as numbers in the order
// month, day, year (or shows no date), else month/day/year whatever the machine's locale
// made of it ("dd.MM.yy", "d MMM yyyy"), with a time when it had one.
QString monthDayYear(const QString& format)
{
    std::vector<Part> dateParts;
    if (const auto parts = partsOf(format)) {
        for (const Part part : *parts)
            if (isDatePart(part))
                dateParts.push_back(part);
        if (dateParts.empty() || dateParts == std::vector{Part::Month, Part::Day, Part::Year})
            return format;
    }
    const bool withTime = format.contains(QLatin1Char('h')) || format.contains(QLatin1Char('H'));
    return withTime ? QStringLiteral("MM/dd/yyyy hh:mm:ss") : QStringLiteral("MM/dd/yyyy");
}

// "MM/dd/yyyy hh:mm:ss" as the user reads it: "MM/DD/YYYY HH:MM:SS".
QString shownFormat(const QString& format)
{
    QString shown;
    for (const QChar c : format) {
        switch (c.unicode()) {
        case 'y':
        case 'd':
        case 's':
            shown += c.toUpper();
            break;
        case 'h':
        case 'H':
            shown += QLatin1Char('H');
            break;
        case 'm':
            shown += QLatin1Char('M');
            break;
        case 'A':
        case 'a':
        case 'P':
        case 'p':
            shown += c.toUpper();
            break;
        default:
            shown += c;
        }
    }
    return shown;
}

} // namespace

TypedDateReader* TypedDateReader::on(QDateTimeEdit* edit)
{
    if (auto* reader = edit->findChild<TypedDateReader*>(QString(), Qt::FindDirectChildrenOnly))
        return reader;
    return new TypedDateReader(edit);
}

TypedDateReader::TypedDateReader(QDateTimeEdit* edit)
    : QObject(edit), edit_(edit), line_(edit->findChild<QLineEdit*>())
{
    // Wall-clock values: a local time would have no 02:30 on a daylight-saving day.
    edit->setTimeSpec(Qt::UTC);
    // Dates read and show as month/day/year on every machine; set explicitly, the format is
    // not taken from the locale again when the picker gets the focus.
    edit->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    edit->setDisplayFormat(monthDayYear(edit->displayFormat()));
    // Below Qt's default minimum (1752) no earlier year could be typed.
    if (edit->minimumDate() == QDate(1752, 9, 14))
        edit->setMinimumDate(QDate(100, 1, 1));
    // The text is the user's until it is read: the picker's own section typing (which
    // jumps a section at each separator typed after a full one), its validator and its
    // rewriting of the text while it is typed are left out.
    edit->setKeyboardTracking(false);
    if (line_) {
        line_->setValidator(nullptr);
        disconnect(line_, &QLineEdit::cursorPositionChanged, edit, nullptr);
        disconnect(line_, &QLineEdit::textChanged, edit, nullptr);
    }
    edit->installEventFilter(this);
    if (line_)
        line_->installEventFilter(this);
    watchCalendar();
    // The window's OK reads the typed text first, also for a picker of no field.
    AcceptButtons::watch(edit->window());
}

void TypedDateReader::watchCalendar()
{
    // A window may give the box its calendar after the reader was made.
    if (!edit_->calendarPopup() || calendar_.data() == edit_->calendarWidget())
        return;
    calendar_ = edit_->calendarWidget();
    calendar_->installEventFilter(this);
    // Keys go to the calendar's day table (and its own year editor) while it is up.
    for (QWidget* part : calendar_->findChildren<QWidget*>())
        part->installEventFilter(this);
}

int TypedDateReader::fourDigitYear(int twoDigitYear)
{
    return twoDigitYear < 50 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

std::optional<QDateTime> TypedDateReader::read(const QString& text, const QString& format,
                                               const QDateTime& base)
{
    const std::optional<std::vector<Part>> parts = partsOf(format);
    if (!parts || parts->empty())
        return std::nullopt;

    // The digits of each part, in the order of the format; runs of digits without a
    // separator are split by the parts' widths.
    std::vector<QString> digits;
    QString letters;
    bool colon = false; // since the last number
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (isSeparator(c)) {
            colon = colon || c == QLatin1Char(':');
            ++i;
        } else if (isDigit(c)) {
            // A colon separates the parts of a time only: "10:30:00" is no date.
            if (colon && isDatePart((*parts)[std::min(digits.size(), parts->size() - 1)]))
                return std::nullopt;
            colon = false;
            qsizetype end = i;
            while (end < text.size() && isDigit(text.at(end)))
                ++end;
            if (!letters.isEmpty())
                return std::nullopt; // numbers after am/pm
            QString run = text.mid(i, end - i);
            while (!run.isEmpty()) {
                if (digits.size() >= parts->size())
                    return std::nullopt;
                const qsizetype width = widthOf((*parts)[digits.size()], run.size());
                digits.push_back(run.left(width));
                run = run.mid(width);
            }
            i = end;
        } else if (c.isLetter()) {
            letters += c.toLower();
            ++i;
        } else {
            return std::nullopt;
        }
    }
    // Every date part must be typed; time parts left off at the end are 0.
    if (digits.empty())
        return std::nullopt;
    for (size_t i = digits.size(); i < parts->size(); ++i)
        if (isDatePart((*parts)[i]))
            return std::nullopt;
    const bool pm = letters == QLatin1String("p") || letters == QLatin1String("pm");
    const bool am = letters == QLatin1String("a") || letters == QLatin1String("am");
    if (!letters.isEmpty() && !pm && !am)
        return std::nullopt;

    const QDate baseDate = base.isValid() ? base.date() : QDate(2000, 1, 1);
    int year = baseDate.year(), month = baseDate.month(), day = baseDate.day();
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        const QString& number = digits[i];
        const int value = number.toInt();
        switch ((*parts)[i]) {
        case Part::Year:
            if (number.size() == 3)
                return std::nullopt;
            year = number.size() <= 2 ? fourDigitYear(value) : value;
            if (showsTwoDigitYears(format) &&
                (year < fourDigitYear(50) || year > fourDigitYear(49)))
                return std::nullopt;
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
    if (am || pm) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (pm ? 12 : 0);
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, millisecond);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return wallClock(date, time);
}

bool TypedDateReader::apply()
{
    if (!line_ || !typed_)
        return true;
    const QString text = line_->text();
    if (text.trimmed().isEmpty() && !edit_->specialValueText().isEmpty()) {
        show(edit_->minimumDateTime());
        return true;
    }
    const std::optional<QDateTime> typed =
        read(text, edit_->displayFormat(), wallClock(edit_->dateTime()));
    if (!typed || *typed < edit_->minimumDateTime() || *typed > edit_->maximumDateTime())
        return false;
    show(*typed);
    return true;
}

void TypedDateReader::show(const QDateTime& value)
{
    typed_ = false;
    refusalPending_ = false;
    const QDateTime shown = value.isValid() ? wallClock(value) : edit_->minimumDateTime();
    edit_->setDateTime(shown);
    // Also when the value was equal: the text may still hold what was typed.
    if (line_)
        line_->setText(showsBlank() ? edit_->specialValueText()
                                    : edit_->locale().toString(shown, edit_->displayFormat()));
}

void TypedDateReader::take()
{
    if (apply())
        return;
    // The caller tells the refusal.
    refusalPending_ = false;
    throw std::runtime_error(refusal().toStdString());
}

void TypedDateReader::setPartOf(const FieldLink* link)
{
    partOf_ = link;
}

QString TypedDateReader::refusal() const
{
    bool date = false, time = false;
    if (const auto parts = partsOf(edit_->displayFormat()))
        for (const Part part : *parts)
            (isDatePart(part) ? date : time) = true;
    const QString what = date && time ? QStringLiteral("date and time")
                         : time       ? QStringLiteral("time")
                                      : QStringLiteral("date");
    // Named as the user knows the box: a window may hold several.
    const FieldLink* own = FieldLink::of(edit_);
    const FieldLink* link = own ? own : partOf_.data();
    // A part's own label ("Finish Time") names it before the control's.
    QString caption = own ? own->caption() : ControlCaption::of(edit_);
    if (caption.isEmpty() && link)
        caption = link->caption();
    // Never the column's own name where no label gives it: a box with no label and a field
    // with no display label. A label reading as the column ("DOB") names the box.
    if (const Field* field = link ? link->field() : nullptr;
        field && field->displayLabel.isEmpty() && caption == field->fieldName() &&
        ControlCaption::of(edit_) != caption)
        caption.clear();
    const QString typed = line_ ? line_->text().trimmed() : QString();
    const QString hint =
        QStringLiteral("Type it as %1; the numbers may be separated by / - . : or a blank.")
            .arg(shownFormat(edit_->displayFormat()));
    if (caption.isEmpty())
        return QStringLiteral("'%1' is not a valid %2. ").arg(typed, what) + hint;
    return QStringLiteral("'%1' is not a valid %2 for field '%3'. ").arg(typed, what, caption) +
           hint;
}

bool TypedDateReader::showsBlank() const
{
    return !edit_->specialValueText().isEmpty() && edit_->dateTime() == edit_->minimumDateTime();
}

void TypedDateReader::replaceSelection(const QString& text)
{
    QString shown = line_->text();
    qsizetype start = line_->cursorPosition();
    qsizetype length = 0;
    if (replaceAll_ || (!typed_ && showsBlank())) {
        start = 0;
        length = shown.size();
    } else if (line_->hasSelectedText()) {
        start = line_->selectionStart();
        length = line_->selectedText().size();
    }
    shown.replace(start, length, text);
    line_->setText(shown);
    line_->setCursorPosition(static_cast<int>(start + text.size()));
    replaceAll_ = false;
    typed_ = true;
    emit edited();
}

void TypedDateReader::erase(bool backward)
{
    if (!typed_ && showsBlank())
        return;
    if (!line_->hasSelectedText() && !replaceAll_) {
        const int at = line_->cursorPosition();
        if (backward ? at == 0 : at >= line_->text().size())
            return;
        line_->setSelection(backward ? at - 1 : at, 1);
    }
    replaceSelection(QString());
}

bool TypedDateReader::keyPress(QKeyEvent* key)
{
    // What is typed goes where the user sees the cursor now.
    selectPending_ = false;
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    if (key == QKeySequence::Paste) {
        replaceSelection(QApplication::clipboard()->text().simplified());
        return true;
    }
    // The whole text, as in a text box; the picker's own selects a section at times.
    if (key == QKeySequence::SelectAll) {
        replaceAll_ = false;
        line_->selectAll();
        return true;
    }
    if (key == QKeySequence::Cut) {
        if (line_->hasSelectedText()) {
            QApplication::clipboard()->setText(line_->selectedText());
            replaceSelection(QString());
        }
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!apply()) {
            refuse();
            return true;
        }
        return false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (modifiers != Qt::NoModifier)
            return false;
        if (!apply()) {
            refuse();
            return true;
        }
        // The focus leaves, as it does from a text box; the picker itself would only move
        // to its next section.
        return moveFocus(key->key() == Qt::Key_Tab && !shift);
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        erase(key->key() == Qt::Key_Backspace);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (modifiers != Qt::NoModifier)
            return false;
        replaceAll_ = false;
        if (key->key() == Qt::Key_Left)
            line_->cursorBackward(shift);
        else if (key->key() == Qt::Key_Right)
            line_->cursorForward(shift);
        else if (key->key() == Qt::Key_Home)
            line_->home(shift);
        else
            line_->end(shift);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Stepping goes from the typed value; from blank it starts today.
        if (!apply())
            return true;
        if (showsBlank()) {
            edit_->setDate(QDate::currentDate());
            emit edited();
            return true;
        }
        return false;
    default:
        break;
    }
    if (modifiers != Qt::NoModifier || key->text().isEmpty() || !key->text().at(0).isPrint())
        return false;
    replaceSelection(key->text());
    return true;
}

bool TypedDateReader::calendarKeyPress(QKeyEvent* key)
{
    // The calendar's own keys: moving over the days and months, taking a day, closing it.
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        return false;
    default:
        break;
    }
    const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint();
    const bool editing = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                         key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
    if (!typing && !editing)
        return false;
    // Typing is typing into the box, read by the box's rules: the calendar closes and the key
    // goes to the box (the calendar would read the digits as a date of its own).
    calendar_->window()->hide();
    if (!edit_->hasFocus())
        edit_->setFocus(Qt::PopupFocusReason);
    // A date typed instead of picking one replaces the box's text.
    replaceAll_ = !typed_;
    QKeyEvent typed(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                    static_cast<quint16>(key->count()));
    QCoreApplication::sendEvent(edit_, &typed);
    return true;
}

bool TypedDateReader::moveFocus(bool forward)
{
    QWidget* const window = edit_->window();
    for (QWidget* next = edit_;;) {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
        if (!next || next == edit_)
            return false;
        if (next->window() == window && !edit_->isAncestorOf(next) && !next->focusProxy() &&
            (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && next->isVisibleTo(window) &&
            next->isEnabled()) {
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

void TypedDateReader::refuse()
{
    refusalPending_ = false;
    const QString kept = line_->text();
    {
        const QScopedValueRollback guard(refusing_, true);
        Messages::error(refusal());
    }
    line_->setText(kept);
    typed_ = true;
    focusKeepingText();
}

void TypedDateReader::focusKeepingText()
{
    if (!line_) {
        edit_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString kept = line_->text();
    const bool typed = typed_;
    edit_->setFocus(Qt::OtherFocusReason);
    line_->setText(kept);
    line_->selectAll();
    typed_ = typed;
    // The box's own focus-out under a message may have written its last value: the text is
    // a change again.
    if (typed_)
        emit edited();
}

bool TypedDateReader::eventFilter(QObject* watched, QEvent* event)
{
    // A box being destroyed still sends its focus-out; by then it is no longer a date box.
    if (!line_ || !qobject_cast<QDateTimeEdit*>(edit_) || edit_->isReadOnly())
        return QObject::eventFilter(watched, event);
    if (calendar_ && watched == calendar_.data()) {
        // The calendar of a blank box opens on this month, not on the box's lowest date.
        if (event->type() == QEvent::Show && showsBlank()) {
            const QDate today = QDate::currentDate();
            calendar_->setCurrentPage(today.year(), today.month());
        }
    }
    auto* const widget = qobject_cast<QWidget*>(watched);
    if (calendar_ && widget && (widget == calendar_.data() || calendar_->isAncestorOf(widget))) {
        // The calendar's own year box (a click on the year opens it) takes its digits.
        const bool yearBox = qobject_cast<QAbstractSpinBox*>(widget) ||
                             qobject_cast<QAbstractSpinBox*>(widget->parentWidget());
        return event->type() == QEvent::KeyPress && !yearBox &&
               calendarKeyPress(static_cast<QKeyEvent*>(event));
    }
    if (watched == line_) {
        // A click into the box that has the focus places the cursor for typing there.
        if (event->type() == QEvent::MouseButtonPress)
            replaceAll_ = false;
        return QObject::eventFilter(watched, event);
    }
    if (watched != edit_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Before the calendar opens.
        watchCalendar();
        break;
    case QEvent::FocusIn: {
        // A picker made before its window was: the window is known by now.
        AcceptButtons::watch(edit_->window());
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Back from the calendar, or from another window while typing, the text stays as it
        // was (a refused text is already selected).
        if (reason == Qt::PopupFocusReason || (reason == Qt::ActiveWindowFocusReason && typed_))
            break;
        // Entered by the keyboard, the first key typed replaces the whole text.
        replaceAll_ = reason != Qt::MouseFocusReason;
        // Entered by the keyboard or a click, the whole text is selected, as in a text box,
        // so that typing replaces it: the picker selects one section, or the click places
        // the cursor, and typing would go in front of the old date. Once the picker and the
        // click are done with it, unless a key came first.
        selectPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (selectPending_ && edit_->hasFocus())
                    line_->selectAll();
                selectPending_ = false;
            },
            Qt::QueuedConnection);
        break;
    }
    case QEvent::KeyPress:
        watchCalendar();
        return keyPress(static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        // The refusal's own box takes the focus: neither the picker (which would put its
        // last value back into the text) nor its link (which would refuse the text a second
        // time) sees the focus leave for it.
        if (refusing_)
            return true;
        // A popup (the calendar) is still part of the editing.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            break;
        if (!apply()) {
            // Cancel drops the text: its click closes the window without a refusal.
            if (CancelButton::hasFocus())
                return true;
            // Another window coming up (a question, a message) is no leaving of the box: the
            // text stays as typed, and is told when the box is left or the window's OK reads it.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
                return true;
            // A click on OK: its press reads the text and tells the refusal, once.
            if (AcceptButtons::clickedOnto(static_cast<QFocusEvent*>(event)->reason(),
                                           edit_->window()))
                return true;
            // Told once the focus has moved (unless a save tells it first); the picker
            // would put its last value back into the text, so it does not see the focus
            // leave.
            refusalPending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (refusalPending_)
                        refuse();
                },
                Qt::QueuedConnection);
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fire
