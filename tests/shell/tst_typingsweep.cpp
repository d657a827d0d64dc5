// A typing sweep over every window: into each editable bound box a word where a number goes,
// a negative number where none can be, a text longer than the column, then the window's OK
// (Apply, Save, Post). Each ends either taken as shown or refused with a message naming the
// box, the window still open and the text as typed; never closed with the value dropped,
// never an engine's or a parameter's name in a message. An OK used to close over a refused
// value, and refusals used to name columns or procedure parameters.
// The same for dates no calendar has typed into every date box and picker, for texts typed
// into editable combo boxes, and for cells typed into through their editors, where Return
// ends the cell's editing and never presses the window's OK. A picker outside any binding
// used to let its OK run on the date it showed before, and date refusals named no box.
// And a table of numbers typed into every number box and number cell, in the US forms and in
// the forms of a German desktop, under the locale LANG names: each is stored exactly as typed
// or refused whole by the box's name with the text kept. A decimal mark used to be dropped
// with a beep and the digits after it kept ("25000.50" stored as 2500050, "12,5" as 125).
#include "EditableBoxes.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatasetModel.h"
#include "platform/data/Decimal.h"
#include "platform/data/Field.h"
#include "platform/ui/AcceptButtons.h"
#include "platform/ui/ComboBoxLink.h"
#include "platform/ui/ControlCaption.h"
#include "platform/ui/DateEditLink.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/LeaveRefusal.h"
#include "platform/ui/LineEditLink.h"
#include "platform/ui/NumberKeys.h"
#include "platform/ui/TextPrompt.h"
#include "platform/ui/TypedDateReader.h"
#include "ProgramWindows.h"
#include "ProgramWindowsFixture.h"
#include "tests/support/GridCells.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace fire;

namespace {

// Words of the engine and of its statements that no message a user reads may hold.
const QStringList& engineWords()
{
    static const QStringList words{
        QStringLiteral("parameter"),
        QStringLiteral("SQLCODE"),
        QStringLiteral("SQL error"),
        QStringLiteral("Dynamic SQL"),
        QStringLiteral("truncation"),
        QStringLiteral("RDB$"),
        QStringLiteral("Conversion error"),
        QStringLiteral("GDS"),
        QStringLiteral("isc_"),
    };
    return words;
}

// Boxes a Part makes free text although a number column keeps them: "window/box" and why.
const QHash<QString, QString>& freeTextBoxes()
{
    static const QHash<QString, QString> boxes{};
    return boxes;
}

// Faults the sweep finds that are not mended yet: the start of the failure's line, and why.
// Each is still told, as a warning; a listed fault that no longer shows is told too.
const QHash<QString, QString>& knownFaults()
{
    static const QHash<QString, QString> faults{
        {QStringLiteral("TfmNFIRS50Template/dbgItems[Name] (a text longer than the column)"),
         QStringLiteral("on an empty control table the sweep begins the row itself, before any "
                        "item is chosen; the window posts the row as soon as its cell is "
                        "written, and the name shows blank afterwards: not traced yet")},
    };
    return faults;
}

// The failures not listed as known faults; the known ones are told as warnings.
QStringList unknownFaults(const QStringList& wrong)
{
    QStringList unknown;
    for (const QString& line : wrong) {
        const auto known = std::find_if(knownFaults().keyBegin(), knownFaults().keyEnd(),
                                        [&](const QString& key) { return line.startsWith(key); });
        if (known == knownFaults().keyEnd())
            unknown << line;
        else
            qWarning().noquote() << "known fault:" << line << "--" << knownFaults().value(*known);
    }
    return unknown;
}

// The window's first OK, Apply, Save or Post the user can press.
QAbstractButton* acceptButton(QWidget* window)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (AcceptButtons::isAcceptButton(button) && button->isVisibleTo(window) &&
            button->isEnabled())
            return button;
    return nullptr;
}

struct Attempt {
    QString text;
    QString what;
};

// What the sweep types into a box: a wrong text for its column, or none.
QList<Attempt> attemptsFor(const FieldLink& link)
{
    const Field* field = link.field();
    if (!field)
        return {};
    QList<Attempt> attempts;
    if (NumberKeys::isNumber(*field))
        attempts << Attempt{QStringLiteral("abc"), QStringLiteral("a word")};
    if (field->range && field->range->minimum >= 0)
        attempts << Attempt{QStringLiteral("-5"), QStringLiteral("a negative number")};
    return attempts;
}

// Closes whatever modal window comes up over the window under test (a picker, a question an
// OK opens), so that the sweep never waits on one.
class ModalCloser : public QObject {
public:
    explicit ModalCloser(QWidget* swept) : swept_(swept) { timer_ = startTimer(50); }
    ~ModalCloser() override { killTimer(timer_); }

protected:
    void timerEvent(QTimerEvent*) override
    {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal && modal != swept_)
            modal->reject();
    }

private:
    QWidget* swept_;
    int timer_ = 0;
};

QStringList engineMentions(const QString& key, const QString& what, const QStringList& said)
{
    QStringList wrong;
    for (const QString& text : said)
        for (const QString& word : engineWords())
            if (text.contains(word, Qt::CaseInsensitive))
                wrong << QStringLiteral("%1 (%2): the message \"%3\" names the engine")
                             .arg(key, what, text);
    return wrong;
}

// Types as keys do, also characters no key of a US keyboard gives.
void typeText(QWidget* control, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(control, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

bool names(const QStringList& said, const QString& caption)
{
    return !caption.isEmpty() && std::any_of(said.begin(), said.end(), [&](const QString& text) {
        return text.contains(caption, Qt::CaseInsensitive);
    });
}

// A window of the list opened for a sweep, with its OK and the answerer of its messages.
class SweptWindow {
public:
    explicit SweptWindow(int index)
        : name_(test::programWindows().at(index).name), opened_(test::openShown(index)),
          scoped_(answers_), closer_(opened_.window.get())
    {
        QWidget* window = opened_.window.get();
        if (!QTest::qWaitFor([] { return !test::ModalDriver::pending(); }) ||
            !QTest::qWaitForWindowActive(window))
            skip_ = QStringLiteral("the window's first dialog never opened");
        else if (test::windowsEditingNoRecordAlone().contains(name_))
            skip_ = test::windowsEditingNoRecordAlone().value(name_);
        else if (!(ok_ = acceptButton(window)))
            skip_ = noOk();
    }
    // The reason of a window that has every control but an OK.
    static QString noOk() { return QStringLiteral("the window has no OK, Apply, Save or Post"); }
    // Closed as a user closes it before it is freed: a window freed on screen loses the
    // focus while its members go.
    ~SweptWindow() { opened_.window->hide(); }

    // Why the window is not swept; empty when it is.
    const QString& skipReason() const { return skip_; }
    const QString& name() const { return name_; }
    QWidget* window() const { return opened_.window.get(); }
    QAbstractButton* ok() const { return ok_; }
    ScriptedAnswerer& answers() { return answers_; }

    // What find() finds, once records are begun when it finds nothing on the window as it
    // opened.
    template <typename Find> auto controls(Find find)
    {
        auto found = find();
        if (found.isEmpty()) {
            test::beginRecords(window());
            answers_.clear();
            found = find();
        }
        return found;
    }

private:
    QString name_;
    test::OpenedWindow opened_;
    // Messages of the window's own opening are not the sweep's.
    ScriptedAnswerer answers_;
    ScopedAnswerer scoped_;
    ModalCloser closer_;
    QAbstractButton* ok_ = nullptr;
    QString skip_;
};

// A text typed into a control and what a press of OK may make of it.
struct Typed {
    QString key;  // window/control
    QString what; // what was typed, as the failure tells it
    QWidget* control = nullptr;
    QString shown; // the text the control showed before OK
    bool mustRefuse = false;
    std::function<QString()> caption; // the name a refusal must give
    std::function<QString()> text;    // what the control shows now
    std::function<bool()> pending;    // the control still holds a text not taken
};

// Presses OK over a typed text: taken as shown, or refused by the control's caption with the
// window open, the text as typed and the focus on the control; never closed over the text.
QStringList pressOk(SweptWindow& swept, const Typed& typed)
{
    QWidget* window = swept.window();
    ScriptedAnswerer& answers = swept.answers();
    QAbstractButton* ok = swept.ok();
    QStringList wrong;
    answers.clear();
    ok->click();
    QApplication::processEvents();
    const QStringList said = test::WindowTestFixture::texts(answers);
    wrong << engineMentions(typed.key, typed.what, said);
    const auto fault = [&](const QString& text) {
        wrong << QStringLiteral("%1 (%2): ").arg(typed.key, typed.what) + text;
    };
    if (!window->isVisible()) {
        if (typed.mustRefuse || typed.pending())
            fault(QStringLiteral("the window closed over \"%1\"").arg(typed.shown));
        return wrong;
    }
    // Taken, the window may still refuse another box: that refusal is not this text's.
    if (!typed.mustRefuse && !typed.pending())
        return wrong;
    if (!names(said, typed.caption()))
        fault(QStringLiteral("refused without naming \"%1\": %2")
                  .arg(typed.caption(), said.join(QStringLiteral(" | "))));
    if (typed.text() != typed.shown)
        fault(QStringLiteral("shows \"%1\" instead of \"%2\"").arg(typed.text(), typed.shown));
    QWidget* focus = QApplication::focusWidget();
    if (focus != typed.control && !typed.control->isAncestorOf(focus))
        fault(QStringLiteral("the focus is not on the refused control"));
    return wrong;
}

struct DateAttempt {
    QString text;
    QString what;
    // A calendar has no such day; else only a box showing two-digit years cannot show it.
    bool noDay;
};

const QList<DateAttempt>& dateAttempts()
{
    static const QList<DateAttempt> attempts{
        {QStringLiteral("13/13/2024"), QStringLiteral("a thirteenth month"), true},
        {QStringLiteral("02/30/2023"), QStringLiteral("the 30th of February"), true},
        {QStringLiteral("12/12/3000"), QStringLiteral("the year 3000"), false},
        {QStringLiteral("12/15/") + QString(2, QChar(0x0669)),
         QStringLiteral("Arabic-Indic digits"), true},
    };
    return attempts;
}

bool showsTwoDigitYears(const QString& format)
{
    return format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyy"));
}

bool showsDate(const QString& format)
{
    return format.contains(QLatin1Char('d')) && format.contains(QLatin1Char('y'));
}

bool editable(QWidget* control, FieldLink* link)
{
    return control->isVisible() && control->isEnabled() && (!link || !link->isReadOnly());
}

// The caption a refusal of an unbound control names: its label.
QString captionOf(QWidget* control)
{
    if (FieldLink* link = FieldLink::of(control))
        return link->caption();
    return ControlCaption::of(control);
}

// Controls a window makes free text although a code list offers entries: "window/control" and
// why.
const QHash<QString, QString>& freeTextCombos()
{
    static const QHash<QString, QString> combos{};
    return combos;
}

// The first text column of a grid's current row the user may change, and the first number
// column; -1 for none.
struct GridColumns {
    int text = -1;
    int number = -1;
};

GridColumns editableColumns(DBGrid* grid)
{
    GridColumns found;
    DatasetModel* model = grid->datasetModel();
    const int row = std::max(grid->currentIndex().row(), 0);
    for (int column = 0; column < model->columnCount(); ++column) {
        const Field* field = model->fieldAt(column);
        if (!field || grid->isColumnHidden(column) ||
            !(model->flags(model->index(row, column)) & Qt::ItemIsEditable))
            continue;
        if (NumberKeys::isNumber(*field) && found.number < 0)
            found.number = column;
        else if (field->textLength() > 0 && found.text < 0)
            found.text = column;
    }
    return found;
}

// What a sweep of one kind of control found; skipReason when the window has none.
struct Sweep {
    QString skipReason;
    QStringList wrong;
};

Sweep sweepDates(SweptWindow& swept)
{
    const QString& windowName = swept.name();
    QWidget* window = swept.window();

    // The pickers that read typed dates, and the text boxes of date columns.
    const auto dateBoxes = [&]() {
        QList<QWidget*> found;
        for (QDateTimeEdit* picker : window->findChildren<QDateTimeEdit*>())
            if (picker->findChild<TypedDateReader*>(QString(), Qt::FindDirectChildrenOnly) &&
                showsDate(picker->displayFormat()) && !picker->isReadOnly() &&
                editable(picker, FieldLink::of(picker)))
                found << picker;
        for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
            auto* link = qobject_cast<LineEditLink*>(FieldLink::of(edit));
            const Field* field = link ? link->field() : nullptr;
            if (field &&
                (field->dataType == FieldType::Date || field->dataType == FieldType::Timestamp) &&
                !edit->isReadOnly() && edit->inputMask().isEmpty() && editable(edit, link))
                found << edit;
        }
        return found;
    };
    const auto boxes = swept.controls(dateBoxes);
    if (boxes.isEmpty())
        return {QStringLiteral("the window has no date box the user may change"), {}};

    QStringList wrong;
    for (QWidget* box : boxes) {
        auto* picker = qobject_cast<QDateTimeEdit*>(box);
        auto* edit = qobject_cast<QLineEdit*>(box);
        FieldLink* link = FieldLink::of(box);
        const QDateTime before = picker ? picker->dateTime() : QDateTime();
        for (const DateAttempt& attempt : dateAttempts()) {
            if (!window->isVisible() || !editable(box, link))
                break;
            // Entered as by Tab: a blank picker drops its calendar (CalendarDrop), and the
            // keys go to whatever has the focus then.
            box->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QWidget* typedInto = QApplication::focusWidget() ? QApplication::focusWidget() : box;
            if (picker && !DateEditLink::isBlank(picker))
                QTest::keyClick(typedInto, Qt::Key_A, Qt::ControlModifier);
            else if (edit)
                edit->selectAll();
            typeText(typedInto, attempt.text);
            QApplication::processEvents();
            const auto text = [picker, edit]() { return picker ? picker->text() : edit->text(); };
            Typed typed;
            typed.key = windowName + QLatin1Char('/') + box->objectName();
            typed.what = attempt.what;
            typed.control = box;
            typed.shown = text();
            typed.mustRefuse =
                attempt.noDay || (picker && showsTwoDigitYears(picker->displayFormat()));
            typed.caption = [box]() { return captionOf(box); };
            typed.text = text;
            typed.pending = [link, picker]() {
                if (link)
                    return link->isModified();
                return !TypedDateReader::on(picker)->apply();
            };
            if (typed.shown != attempt.text) {
                wrong << QStringLiteral("%1 (%2): shows \"%3\" as typed \"%4\"")
                             .arg(typed.key, attempt.what, typed.shown, attempt.text);
            } else {
                wrong << pressOk(swept, typed);
            }
            if (!window->isVisible())
                break;
            if (link)
                link->reset();
            else
                TypedDateReader::on(picker)->show(before);
        }
    }
    return {QString(), wrong};
}

Sweep sweepCombos(SweptWindow& swept)
{
    const QString& windowName = swept.name();
    QWidget* window = swept.window();

    const auto editableCombos = [&]() {
        QList<QComboBox*> found;
        for (QComboBox* combo : window->findChildren<QComboBox*>()) {
            FieldLink* link = FieldLink::of(combo);
            if (combo->isEditable() && combo->lineEdit() && !combo->lineEdit()->isReadOnly() &&
                link && link->field() && editable(combo, link) &&
                !freeTextCombos().contains(windowName + QLatin1Char('/') + combo->objectName()))
                found << combo;
        }
        return found;
    };
    const auto combos = swept.controls(editableCombos);
    if (combos.isEmpty())
        return {QStringLiteral("the window has no editable combo box bound to a column"), {}};

    QStringList wrong;
    for (QComboBox* combo : combos) {
        FieldLink* link = FieldLink::of(combo);
        const Field* field = link->field();
        QList<Attempt> attempts = attemptsFor(*link);
        if (field->textLength() > 0)
            attempts << Attempt{QString(field->textLength() + 5, QLatin1Char('7')),
                                QStringLiteral("a text longer than the column")};
        // A code no entry has, as long as the column takes.
        QString code = QStringLiteral("QZX").left(std::max(field->textLength(), 1));
        if (!NumberKeys::isNumber(*field) && combo->findText(code) < 0)
            attempts << Attempt{code, QStringLiteral("a code not in the list")};
        for (const Attempt& attempt : attempts) {
            if (!window->isVisible() || !editable(combo, link))
                break;
            combo->setFocus();
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo->lineEdit(), attempt.text);
            Typed typed;
            typed.key = windowName + QLatin1Char('/') + combo->objectName();
            typed.what = attempt.what;
            typed.control = combo;
            typed.shown = combo->currentText();
            typed.caption = [link]() { return link->caption(); };
            typed.text = [combo]() { return combo->currentText(); };
            typed.pending = [link]() { return link->isModified(); };
            // A box that does not take the text (its length, a validator) refuses it itself.
            if (typed.shown != attempt.text || !link->isModified()) {
                link->reset();
                continue;
            }
            wrong << pressOk(swept, typed);
            if (!window->isVisible())
                break;
            // Taken: the column holds what the box shows.
            if (!link->isModified() && link->field() &&
                link->field()->asString().trimmed() != typed.shown.trimmed() &&
                test::WindowTestFixture::texts(swept.answers()).isEmpty())
                wrong << QStringLiteral("%1 (%2): \"%3\" taken as \"%4\"")
                             .arg(typed.key, attempt.what, typed.shown, link->field()->asString());
            link->reset();
        }
    }
    return {QString(), wrong};
}

Sweep sweepCells(SweptWindow& swept)
{
    const QString& windowName = swept.name();
    QWidget* window = swept.window();

    const auto editableGrids = [&]() {
        QList<DBGrid*> found;
        for (DBGrid* grid : window->findChildren<DBGrid*>()) {
            if (!grid->isVisible() || !grid->isEnabled() || grid->isReadOnly() ||
                grid->editTriggers() == QAbstractItemView::NoEditTriggers ||
                grid->datasetModel()->rowCount() == 0)
                continue;
            const GridColumns columns = editableColumns(grid);
            if (columns.text >= 0 || columns.number >= 0)
                found << grid;
        }
        return found;
    };
    const auto grids = swept.controls(editableGrids);
    if (grids.isEmpty())
        return {QStringLiteral("the window has no grid whose cells the user may change"), {}};

    QStringList wrong;
    for (DBGrid* grid : grids) {
        const GridColumns columns = editableColumns(grid);
        DatasetModel* model = grid->datasetModel();
        QList<std::pair<int, Attempt>> attempts;
        if (columns.text >= 0)
            attempts << std::pair{
                columns.text,
                Attempt{QString(model->fieldAt(columns.text)->textLength() + 5, QLatin1Char('7')),
                        QStringLiteral("a text longer than the column")}};
        if (columns.number >= 0) {
            attempts << std::pair{columns.number,
                                  Attempt{QStringLiteral("abc"), QStringLiteral("a word")}};
            attempts << std::pair{
                columns.number, Attempt{QStringLiteral("-5"), QStringLiteral("a negative number")}};
        }
        for (const auto& [column, attempt] : attempts) {
            if (!window->isVisible() || !grid->isVisible())
                break;
            const int row = std::max(grid->currentIndex().row(), 0);
            const QString heading =
                model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            const QString key =
                QStringLiteral("%1/%2[%3]").arg(windowName, grid->objectName(), heading);
            grid->setFocus();
            QPointer<QLineEdit> editor = test::openCellEditor<QLineEdit>(grid, row, column);
            if (!editor)
                break;
            editor->selectAll();
            QTest::keyClicks(editor, attempt.text);
            const QString shown = editor->text();
            swept.answers().clear();
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            QStringList said = test::WindowTestFixture::texts(swept.answers());
            wrong << engineMentions(key, attempt.what, said);
            if (!window->isVisible()) {
                wrong << QStringLiteral("%1 (%2): Return in the cell's editor closed the window")
                             .arg(key, attempt.what);
                break;
            }
            // A refused text stays in the open editor for correcting; a taken one closes it.
            const bool open = editor && editor->isVisible();
            if (open && said.isEmpty())
                wrong << QStringLiteral("%1 (%2): Return left the cell's editor open")
                             .arg(key, attempt.what);
            if (!said.isEmpty() && (!open || editor->text() != shown))
                wrong << QStringLiteral("%1 (%2): the refused text is gone from the cell")
                             .arg(key, attempt.what);
            const QString cell = model->index(row, column).data(Qt::EditRole).toString();
            if (!said.isEmpty() && !names(said, heading))
                wrong << QStringLiteral("%1 (%2): refused without naming \"%3\": %4")
                             .arg(key, attempt.what, heading, said.join(QStringLiteral(" | ")));
            if (said.isEmpty() && !shown.isEmpty() && cell.trimmed() != shown.trimmed())
                wrong << QStringLiteral("%1 (%2): \"%3\" taken as \"%4\"")
                             .arg(key, attempt.what, shown, cell);
            swept.answers().clear();
            swept.ok()->click();
            QApplication::processEvents();
            said = test::WindowTestFixture::texts(swept.answers());
            wrong << engineMentions(key, attempt.what + QStringLiteral(", then OK"), said);
            if (!window->isVisible())
                break;
            // The OK refuses the cell's text again, by its heading, and keeps it.
            if (editor && editor->isVisible()) {
                if (!names(said, heading))
                    wrong << QStringLiteral("%1 (%2, then OK): refused without naming \"%3\": %4")
                                 .arg(key, attempt.what, heading, said.join(QStringLiteral(" | ")));
                QTest::keyClick(editor, Qt::Key_Escape);
                QApplication::processEvents();
            }
        }
    }
    return {QString(), wrong};
}

// A prompt's box takes no more than the column its answer goes to, and its OK hands back
// what it shows.
Sweep sweepPrompts(SweptWindow& swept)
{
    auto* prompt = qobject_cast<TextPrompt*>(swept.window());
    auto* box = prompt ? prompt->findChild<QLineEdit*>() : nullptr;
    if (!box)
        return {QStringLiteral("the window is no prompt"), {}};
    QStringList wrong;
    const QString key = swept.name() + QLatin1Char('/') + QStringLiteral("answer");
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString(45, QLatin1Char('7')));
    const QString shown = box->text();
    if (box->maxLength() >= QLineEdit().maxLength())
        wrong << QStringLiteral("%1: the box takes any length (%2 characters typed)")
                     .arg(key)
                     .arg(shown.size());
    swept.answers().clear();
    swept.ok()->click();
    QApplication::processEvents();
    wrong << engineMentions(key, QStringLiteral("a long text"),
                            test::WindowTestFixture::texts(swept.answers()));
    if (!prompt->isVisible() && prompt->textValue() != shown)
        wrong << QStringLiteral("%1: shows \"%2\", answers \"%3\"")
                     .arg(key, shown, prompt->textValue());
    return {QString(), wrong};
}

// The numbers typed into every number box: the first two fit some columns and not others,
// the commas fit none (a decimal comma, a thousands separator), whatever the locale.
struct NumberAttempt {
    QString text;
    bool fitsNone;
};

const QList<NumberAttempt>& numberAttempts()
{
    static const QList<NumberAttempt> attempts{
        {QStringLiteral("1.5"), false},
        {QStringLiteral("25000.50"), false},
        {QStringLiteral("12,5"), true},
        {QStringLiteral("1,000"), true},
    };
    return attempts;
}

// The texts typed into a box or cell of a field: a negative one too where its column takes
// none.
QList<NumberAttempt> numberAttemptsFor(const Field* field)
{
    QList<NumberAttempt> attempts = numberAttempts();
    if (field && field->range && field->range->minimum >= 0)
        attempts << NumberAttempt{QStringLiteral("-2"), true};
    return attempts;
}

// The field holds the number typed: the same value, to the last decimal typed.
bool holdsAsTyped(const Field& field, const QString& typed)
{
    if (!NumberKeys::isNumber(field))
        return field.asString().trimmed() == typed;
    bool ok = false;
    const Decimal wanted = Decimal::fromString(typed, &ok);
    bool held = false;
    const Decimal value = Decimal::fromVariant(field.value(), wanted.scale(), &held);
    return ok && held && !field.isNull() && value.units() == wanted.units();
}

// A box held to a number rule of its own (digits only, a range), bound or not.
bool keepsARuleOfItsOwn(const QLineEdit* edit)
{
    return edit->findChild<LeaveRefusal*>(QString(), Qt::FindDirectChildrenOnly);
}

// The number boxes of the window a user may type into: those of number columns and those
// held to a number rule of their own.
QList<QLineEdit*> numberBoxes(QWidget* window)
{
    QList<QLineEdit*> found;
    for (LineEditLink* link : test::editableBoxes(window)) {
        auto* edit = static_cast<QLineEdit*>(link->control());
        if ((link->field() && NumberKeys::isNumber(*link->field())) || keepsARuleOfItsOwn(edit))
            found << edit;
    }
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (!FieldLink::of(edit) && keepsARuleOfItsOwn(edit) && edit->isVisible() &&
            edit->isEnabled() && !edit->isReadOnly())
            found << edit;
    return found;
}

// Types a number over a box's whole text; false, and told, when the box shows anything but the
// text typed (a key dropped).
bool typeNumberOver(QLineEdit* box, SweptWindow& swept, const QString& where, const QString& text,
                    QStringList& wrong)
{
    box->selectAll();
    swept.answers().clear();
    typeText(box, text);
    // A box whose record cannot be changed takes no typing at all: no number of it to check.
    if (box->text() == text || box->text().isEmpty())
        return box->text() == text;
    wrong << QStringLiteral("%1: shows \"%2\" as typed").arg(where, box->text());
    return false;
}

// Types each number into each number box and leaves it by Tab: stored exactly as typed (in
// the box's field), or refused by the box's name with the text kept and the focus back, and
// then refused again by the window's OK.
QStringList sweepNumberBoxes(SweptWindow& swept)
{
    QWidget* window = swept.window();
    QStringList wrong;
    for (QLineEdit* edit : swept.controls([&] { return numberBoxes(window); })) {
        auto* link = qobject_cast<LineEditLink*>(FieldLink::of(edit));
        const QString before = edit->text();
        const QString key = swept.name() + QLatin1Char('/') + edit->objectName();
        for (const NumberAttempt& attempt : numberAttemptsFor(link ? link->field() : nullptr)) {
            if (!window->isVisible() || !edit->isVisible() || edit->isReadOnly() ||
                (link && link->isReadOnly()))
                break;
            // A text column keeps its width, which says so itself; a number box takes any.
            if (attempt.text.size() > edit->maxLength())
                continue;
            const QString what = QStringLiteral("\"%1\"").arg(attempt.text);
            edit->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!typeNumberOver(edit, swept, key + QStringLiteral(" (") + what + QLatin1Char(')'),
                                attempt.text, wrong)) {
                link ? link->reset() : edit->setText(before);
                continue;
            }
            QTest::keyClick(edit, Qt::Key_Tab);
            QApplication::processEvents();
            const QStringList said = test::WindowTestFixture::texts(swept.answers());
            wrong << engineMentions(key, what, said);
            if (!window->isVisible()) {
                wrong
                    << QStringLiteral("%1 (%2): leaving the box closed the window").arg(key, what);
                break;
            }
            const QString caption = captionOf(edit);
            // Refused: a bound box keeps its text pending, any box names itself. A message
            // about something else (a result the text gives) is no refusal.
            const bool refused = link ? link->isModified() : names(said, caption);
            if (!refused) {
                if (attempt.fitsNone)
                    wrong << QStringLiteral("%1 (%2): taken without a refusal").arg(key, what);
                else if (link && link->field() && !holdsAsTyped(*link->field(), attempt.text))
                    wrong << QStringLiteral("%1 (%2): stored as \"%3\"")
                                 .arg(key, what, link->field()->asString());
            } else {
                if (!names(said, caption))
                    wrong << QStringLiteral("%1 (%2): refused without naming \"%3\": %4")
                                 .arg(key, what, caption, said.join(QStringLiteral(" | ")));
                if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 1000))
                    wrong
                        << QStringLiteral("%1 (%2): the focus left the refused box").arg(key, what);
                // The window's OK refuses it again, the text kept.
                Typed typed;
                typed.key = key;
                typed.what = what + QStringLiteral(", then OK");
                typed.control = edit;
                typed.shown = attempt.text;
                typed.mustRefuse = true;
                typed.caption = [caption]() { return caption; };
                typed.text = [edit]() { return edit->text(); };
                typed.pending = [link]() { return !link || link->isModified(); };
                if (swept.ok())
                    wrong << pressOk(swept, typed);
                if (!window->isVisible())
                    break;
            }
            link ? link->reset() : edit->setText(before);
        }
    }
    return wrong;
}

// The same for every number column of the window's grids the user may change, each cell
// left by Return: stored exactly as typed, or refused by the column's heading with the editor
// still open on the text.
QStringList sweepNumberCells(SweptWindow& swept)
{
    QWidget* window = swept.window();
    const auto editableGrids = [&]() {
        QList<DBGrid*> found;
        for (DBGrid* grid : window->findChildren<DBGrid*>())
            if (grid->isVisible() && grid->isEnabled() && !grid->isReadOnly() &&
                grid->editTriggers() != QAbstractItemView::NoEditTriggers &&
                grid->datasetModel()->rowCount() > 0)
                found << grid;
        return found;
    };
    QStringList wrong;
    for (DBGrid* grid : swept.controls(editableGrids)) {
        DatasetModel* model = grid->datasetModel();
        for (int column = 0; column < model->columnCount(); ++column) {
            const int row = std::max(grid->currentIndex().row(), 0);
            const Field* field = model->fieldAt(column);
            if (!field || !NumberKeys::isNumber(*field) || grid->isColumnHidden(column) ||
                !(model->flags(model->index(row, column)) & Qt::ItemIsEditable))
                continue;
            const QString heading =
                model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            const QString key =
                QStringLiteral("%1/%2[%3]").arg(swept.name(), grid->objectName(), heading);
            for (const NumberAttempt& attempt : numberAttemptsFor(field)) {
                if (!window->isVisible() || !grid->isVisible())
                    break;
                const QString what = QStringLiteral("\"%1\"").arg(attempt.text);
                grid->setFocus();
                QPointer<QLineEdit> editor = test::openCellEditor<QLineEdit>(grid, row, column);
                if (!editor)
                    break;
                if (!typeNumberOver(editor, swept,
                                    key + QStringLiteral(" (") + what + QLatin1Char(')'),
                                    attempt.text, wrong)) {
                    QTest::keyClick(editor, Qt::Key_Escape);
                    continue;
                }
                QTest::keyClick(editor, Qt::Key_Return);
                QApplication::processEvents();
                const QStringList said = test::WindowTestFixture::texts(swept.answers());
                wrong << engineMentions(key, what, said);
                if (!window->isVisible())
                    break;
                const bool open = editor && editor->isVisible();
                if (said.isEmpty()) {
                    if (attempt.fitsNone)
                        wrong << QStringLiteral("%1 (%2): taken without a refusal").arg(key, what);
                    else if (open)
                        wrong << QStringLiteral("%1 (%2): Return left the editor open")
                                     .arg(key, what);
                    else if (const Field* held = model->fieldAt(column);
                             held && grid->currentIndex().row() == row &&
                             !holdsAsTyped(*held, attempt.text))
                        wrong << QStringLiteral("%1 (%2): stored as \"%3\"")
                                     .arg(key, what, held->asString());
                    continue;
                }
                if (!names(said, heading))
                    wrong << QStringLiteral("%1 (%2): refused without naming \"%3\": %4")
                                 .arg(key, what, heading, said.join(QStringLiteral(" | ")));
                if (!open || editor->text() != attempt.text)
                    wrong << QStringLiteral("%1 (%2): the refused text is gone from the cell")
                                 .arg(key, what);
                else
                    QTest::keyClick(editor, Qt::Key_Escape);
                QApplication::processEvents();
            }
        }
    }
    return wrong;
}

// The locale the run is under: the one LANG names, else the United States'.
QLocale sweptLocale()
{
    const QString lang = qEnvironmentVariable("LANG").section(QLatin1Char('.'), 0, 0);
    const QLocale named(lang);
    return lang.contains(QLatin1Char('_')) && named.language() != QLocale::C
               ? named
               : QLocale(QLocale::English, QLocale::UnitedStates);
}

// The kinds of control swept beyond the text boxes.
struct SweepKind {
    const char* controls;
    Sweep (*run)(SweptWindow&);
};
constexpr SweepKind sweeps[] = {
    {"date boxes", sweepDates},
    {"editable combo boxes", sweepCombos},
    {"cells", sweepCells},
    {"prompt", sweepPrompts},
};

} // namespace

class TypingSweepTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void everyBoxEndsTakenOrRefusedByName_data();
    void everyBoxEndsTakenOrRefusedByName();
    void everyTypedTextEndsTakenOrRefusedByName_data();
    void everyTypedTextEndsTakenOrRefusedByName();
    void everyNumberIsStoredAsTypedOrRefusedByName_data();
    void everyNumberIsStoredAsTypedOrRefusedByName();

private:
    test::ProgramWindowsFixture run;
};

void TypingSweepTest::initTestCase()
{
    run.startClass();
    run.keepCodeLists();
}

void TypingSweepTest::cleanupTestCase()
{
    run.endClass();
}

void TypingSweepTest::init()
{
    run.startCase();
}

void TypingSweepTest::cleanup()
{
    QVERIFY2(run.endCase(), "an expected window never opened");
}

void TypingSweepTest::everyBoxEndsTakenOrRefusedByName_data()
{
    test::programWindowRows();
}

void TypingSweepTest::everyBoxEndsTakenOrRefusedByName()
{
    QFETCH(int, index);
    const QString windowName = test::programWindows().at(index).name;
    test::OpenedWindow opened = test::openShown(index);
    QTRY_VERIFY(!test::ModalDriver::pending());
    // Messages of the window's own opening are not the sweep's.
    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);

    QStringList wrong;
    QWidget* window = opened.window.get();
    const ModalCloser closer(window);
    // Closed as a user closes it before it is freed: a window freed on screen loses the focus
    // while its members go.
    const auto hide = qScopeGuard([window] { window->hide(); });
    if (test::windowsEditingNoRecordAlone().contains(windowName))
        QSKIP(qPrintable(test::windowsEditingNoRecordAlone().value(windowName)));
    QAbstractButton* ok = acceptButton(window);
    if (!ok)
        QSKIP("the window has no OK, Apply, Save or Post");
    const auto editableBoxes = [&]() {
        return test::editableBoxes(window, [&](const QLineEdit* edit) {
            return freeTextBoxes().contains(windowName + QLatin1Char('/') + edit->objectName());
        });
    };
    QList<LineEditLink*> boxes = editableBoxes();
    if (boxes.isEmpty()) {
        // A window on no record: its boxes take typing once a record is begun, as its
        // Insert or New begins one.
        test::beginRecords(window);
        answers.clear();
        boxes = editableBoxes();
    }
    if (boxes.isEmpty())
        QSKIP("the window has no box bound to a column the user may change");

    // Wrong texts, one box at a time: each is refused by name and the window stays open.
    for (LineEditLink* link : boxes) {
        auto* edit = static_cast<QLineEdit*>(link->control());
        const QString key = windowName + QLatin1Char('/') + edit->objectName();
        for (const Attempt& attempt : attemptsFor(*link)) {
            if (!window->isVisible() || !edit->isVisible() || link->isReadOnly())
                break;
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, attempt.text);
            const QString shown = edit->text();
            // A box that does not take the text (a mask, a validator) refuses it itself.
            if (shown != attempt.text || !link->isModified()) {
                link->reset();
                continue;
            }
            answers.clear();
            ok->click();
            QApplication::processEvents();
            const QStringList said = test::WindowTestFixture::texts(answers);
            wrong << engineMentions(key, attempt.what, said);
            if (!window->isVisible()) {
                wrong << (link->isModified()
                              ? QStringLiteral("%1 (%2): the window closed over \"%3\"")
                              : QStringLiteral("%1 (%2): \"%3\" taken, the window closed"))
                             .arg(key, attempt.what, shown);
                break;
            }
            if (!link->isModified()) {
                wrong << QStringLiteral("%1 (%2): \"%3\" taken without a refusal")
                             .arg(key, attempt.what, shown);
                continue;
            }
            const QString caption = link->caption();
            const bool named = std::any_of(said.begin(), said.end(), [&](const QString& text) {
                return text.contains(caption, Qt::CaseInsensitive);
            });
            if (!named)
                wrong << QStringLiteral("%1 (%2): refused without naming \"%3\": %4")
                             .arg(key, attempt.what, caption, said.join(QStringLiteral(" | ")));
            if (edit->text() != shown)
                wrong << QStringLiteral("%1 (%2): shows \"%3\" instead of \"%4\"")
                             .arg(key, attempt.what, edit->text(), shown);
            if (QApplication::focusWidget() != edit)
                wrong << QStringLiteral("%1 (%2): the focus is not on the refused box")
                             .arg(key, attempt.what);
            link->reset();
        }
    }

    // Every text box filled to its column and more, then the OK: taken as shown, or refused
    // by the name of a box that keeps its text; never the engine's truncation.
    bool filled = false;
    if (window->isVisible()) {
        for (LineEditLink* link : boxes) {
            auto* edit = static_cast<QLineEdit*>(link->control());
            const Field* field = link->field();
            if (!field || field->textLength() <= 0 || !edit->isVisible() || link->isReadOnly())
                continue;
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString(field->textLength() + 5, QLatin1Char('7')));
            filled = true;
        }
    }
    if (filled) {
        answers.clear();
        ok->click();
        QApplication::processEvents();
        const QStringList said = test::WindowTestFixture::texts(answers);
        wrong << engineMentions(windowName, QStringLiteral("long texts"), said);
        // The accept path stops at the first box it refuses: that one is named.
        QStringList kept;
        bool keptNamed = false;
        for (LineEditLink* link : boxes)
            if (window->isVisible() && link->isModified()) {
                kept << link->control()->objectName();
                keptNamed =
                    keptNamed || std::any_of(said.begin(), said.end(), [&](const QString& text) {
                        return text.contains(link->caption(), Qt::CaseInsensitive);
                    });
            }
        if (!kept.isEmpty() && !keptNamed)
            wrong << QStringLiteral("%1 (long texts): %2 kept unrefused: %3")
                         .arg(windowName, kept.join(QStringLiteral(", ")),
                              said.join(QStringLiteral(" | ")));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void TypingSweepTest::everyTypedTextEndsTakenOrRefusedByName_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kind");
    const auto& windows = test::programWindows();
    for (int i = 0; i < int(windows.size()); ++i)
        for (int kind = 0; kind < int(std::size(sweeps)); ++kind)
            QTest::newRow(qPrintable(windows.at(i).name + QLatin1Char(' ') +
                                     QLatin1String(sweeps[kind].controls)))
                << i << kind;
}

void TypingSweepTest::everyTypedTextEndsTakenOrRefusedByName()
{
    QFETCH(int, index);
    QFETCH(int, kind);
    SweptWindow swept(index);
    if (!swept.skipReason().isEmpty())
        QSKIP(qPrintable(swept.skipReason()));
    const Sweep sweep = sweeps[kind].run(swept);
    if (!sweep.skipReason.isEmpty())
        QSKIP(qPrintable(sweep.skipReason));
    const QStringList wrong = unknownFaults(sweep.wrong);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void TypingSweepTest::everyNumberIsStoredAsTypedOrRefusedByName_data()
{
    test::programWindowRows();
}

void TypingSweepTest::everyNumberIsStoredAsTypedOrRefusedByName()
{
    QFETCH(int, index);
    const QLocale previous;
    QLocale::setDefault(sweptLocale());
    const auto restore = qScopeGuard([previous] { QLocale::setDefault(previous); });
    SweptWindow swept(index);
    // A window without an OK still takes its numbers when its boxes are left.
    if (!swept.skipReason().isEmpty() && swept.skipReason() != SweptWindow::noOk())
        QSKIP(qPrintable(swept.skipReason()));
    QStringList wrong = sweepNumberBoxes(swept);
    if (swept.window()->isVisible())
        wrong << sweepNumberCells(swept);
    wrong = unknownFaults(wrong);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("under %1:\n").arg(QLocale().name()) +
                                         wrong.join(QLatin1Char('\n'))));
}

FIRE_TEST_MAIN(TypingSweepTest)
#include "tst_typingsweep.moc"
