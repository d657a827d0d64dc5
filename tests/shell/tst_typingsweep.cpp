// A typing sweep over every window: into each editable bound box a word where a number goes,
// a negative number where none can be, a text longer than the column, then the window's OK
// (Apply, Save, Post). Each ends either taken as shown or refused with a message naming the
// box, the window still open and the text as typed; never closed with the value dropped,
// never an engine's or a parameter's name in a message. An OK used to close over a refused
// value, and refusals used to name columns or procedure parameters.
#include "core/codes/TdmFireCodes.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/ui/AcceptButtons.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/LineEditLink.h"
#include "ProgramWindows.h"
#include "ProgramWindowsFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QSet>
#include <QTest>

#include <algorithm>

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

// Windows of the list whose OK works only as part of another window's, with the reason.
const QHash<QString, QString>& partsOfOtherWindows()
{
    static const QHash<QString, QString> windows{
        {QStringLiteral("TfmPersonnelEdit"),
         QStringLiteral("the base of the personnel record dialogs: alone it edits no record")},
    };
    return windows;
}

bool isNumber(const Field& field)
{
    switch (field.dataType) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
    case FieldType::Float:
    case FieldType::Double:
    case FieldType::Numeric:
        return true;
    default:
        return false;
    }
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
    if (isNumber(*field))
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

QStringList shownTexts(const ScriptedAnswerer& answers)
{
    QStringList said;
    for (const MessageRequest& request : answers.shown())
        said << request.text;
    return said;
}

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

private:
    test::ProgramWindowsFixture run;
    // The program's code lists, as the main window keeps them while any window is open.
    std::unique_ptr<TFireCodesInstance> codes;
};

void TypingSweepTest::initTestCase()
{
    run.startClass();
    codes = std::make_unique<TFireCodesInstance>();
}

void TypingSweepTest::cleanupTestCase()
{
    codes.reset();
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
    if (partsOfOtherWindows().contains(windowName))
        QSKIP(qPrintable(partsOfOtherWindows().value(windowName)));
    QAbstractButton* ok = acceptButton(window);
    if (!ok)
        QSKIP("the window has no OK, Apply, Save or Post");
    const auto editableBoxes = [&]() {
        QList<LineEditLink*> found;
        for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
            auto* link = qobject_cast<LineEditLink*>(FieldLink::of(edit));
            if (link && !link->isReadOnly() && edit->isVisible() && edit->isEnabled() &&
                edit->inputMask().isEmpty() && !edit->isReadOnly() &&
                !freeTextBoxes().contains(windowName + QLatin1Char('/') + edit->objectName()))
                found << link;
        }
        return found;
    };
    QList<LineEditLink*> boxes = editableBoxes();
    if (boxes.isEmpty()) {
        // A window on no record: its boxes take typing once a record is begun, as its
        // Insert or New begins one.
        QSet<DataSet*> begun;
        for (FieldLink* link : window->findChildren<FieldLink*>()) {
            DataSet* dataSet = link->dataSet();
            if (!dataSet || begun.contains(dataSet) || dataSet->isEditing())
                continue;
            begun.insert(dataSet);
            try {
                if (!dataSet->isOpen())
                    dataSet->open();
                if (dataSet->isEmpty())
                    dataSet->append();
                else
                    dataSet->edit();
            } catch (const std::exception&) {
                // A record the window cannot begin: its boxes stay read-only.
            }
        }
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
            const QStringList said = shownTexts(answers);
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
        const QStringList said = shownTexts(answers);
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

FIRE_TEST_MAIN(TypingSweepTest)
#include "tst_typingsweep.moc"
