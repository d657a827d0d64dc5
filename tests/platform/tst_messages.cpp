/*
 * Tests how message boxes are answered, recorded and shown. While a ScopedAnswerer is in place, a
 * box goes to its ScriptedAnswerer, which records the request and answers from its queue or, once
 * that is empty, from the default button; the tests then read what was recorded. Exceptions from
 * event handlers and from user actions arrive as error boxes in the same way. One test takes the
 * answerers away and clicks a real box. The last one starts this program again to run
 * UnexpectedBoxProbe, whose functions fail on purpose there and are skipped in a normal run.
 */
#include "platform/ui/FireApplication.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRegistry.h"

#include <functional>
#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace fire;

Q_DECLARE_METATYPE(fire::MessageKind)

namespace {

using Show =
    std::function<QMessageBox::StandardButton(const QString& text, const QString& caption)>;

// Throws from its event handler, as a window's slot or event code may.
class ThrowingObject : public QObject {
public:
    static constexpr QEvent::Type eventType = QEvent::User;
    bool event(QEvent* event) override
    {
        // Only the posted test event throws; other events take the normal way. The text has a line
        // break and a non-ASCII character in UTF-8, so the box can be checked for keeping both.
        if (event->type() == eventType)
            throw std::runtime_error("Lock conflict on no wait transaction\n"
                                     "deadlock \xE2\x80\x94 try again");
        return QObject::event(event);
    }
};

} // namespace

class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void boxIsRecordedExactly_data();
    void boxIsRecordedExactly();
    void queuedAnswersInOrder();
    void emptyQueueAnswersDefault_data();
    void emptyQueueAnswersDefault();
    void scopedAnswererRestoresThePreviousOne();
    void exceptionInEventHandlerShowsErrorBox();
    void userActionAnswersWhetherItRanThrough_data();
    void userActionAnswersWhetherItRanThrough();
    void realBoxShowsPlainText();
    void unexpectedBoxFailsItsTestAtOnce();
};

// A box that no test answers, a check failing inside a modal window and a window its action
// leaves open: run by unexpectedBoxFailsItsTestAtOnce in a process of its own, where each
// must fail instead of waiting for the test's time limit (the box with its text), and the
// last function still run.
class UnexpectedBoxProbe : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // QSKIP in init skips the function about to run, so an ordinary run of the whole program
        // does not count the probe's intended failures.
        if (qEnvironmentVariableIsEmpty("FIRE_UNEXPECTED_BOX_PROBE"))
            QSKIP("run by TestMessages::unexpectedBoxFailsItsTestAtOnce");
    }
    void showsABoxNobodyAnswers()
    {
        QCOMPARE(Messages::confirm("Delete hydrant H-17?", "Hydrants"), QMessageBox::Yes);
    }
    // A check failing in a window's action returns before the action closes the window.
    void failsInsideAModalWindow()
    {
        // QVERIFY2 returns from the lambda alone, so nothing in it closes the window and exec
        // would wait on.
        test::ModalDriver::onNextModal([](QWidget*) { QVERIFY2(false, "checked in the window"); });
        QDialog window;
        window.exec();
    }
    // An action that leaves its window open, nothing else armed to close it.
    void leavesItsWindowOpen()
    {
        test::ModalDriver::onNextModal([](QWidget*) {});
        QDialog window;
        window.setWindowTitle(QStringLiteral("Left open"));
        window.exec();
    }
    // Its PASS line shows that the three failures before it did not end the run.
    void theNextFunctionRuns() { QVERIFY(true); }
};

void TestMessages::initTestCase()
{
    // Fixed here because a box without a caption takes the display name, and the tests below
    // expect "Fire" for it.
    QGuiApplication::setApplicationDisplayName("Fire");
}

void TestMessages::boxIsRecordedExactly_data()
{
    QTest::addColumn<Show>("show");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<QString>("shownCaption");
    QTest::addColumn<int>("buttons");

    // The three functions whose answer is not used are wrapped to return Ok, so that they fit Show
    // next to the two that answer with a button.
    const Show information = [](const QString& text, const QString& caption) {
        Messages::information(text, caption);
        return QMessageBox::Ok;
    };
    const Show warning = [](const QString& text, const QString& caption) {
        Messages::warning(text, caption);
        return QMessageBox::Ok;
    };
    const Show error = [](const QString& text, const QString& caption) {
        Messages::error(text, caption);
        return QMessageBox::Ok;
    };
    const Show confirm = [](const QString& text, const QString& caption) {
        return Messages::confirm(text, caption);
    };
    const Show yesNoCancel = [](const QString& text, const QString& caption) {
        return Messages::yesNoCancel(text, caption);
    };
    // Buttons are compared as int, so the combined flags fit a plain column: Yes | No for confirm,
    // with Cancel added for yesNoCancel.
    const int ok = QMessageBox::Ok;
    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    const int yesNoCancelButtons = yesNo | QMessageBox::Cancel;

    QTest::newRow("information") << information << "Incidents" << MessageKind::Information
                                 << "Incidents" << ok;
    QTest::newRow("warning") << warning << "Hydrants" << MessageKind::Warning << "Hydrants" << ok;
    QTest::newRow("error") << error << "Login" << MessageKind::Error << "Login" << ok;
    QTest::newRow("confirm") << confirm << "Delete" << MessageKind::Confirmation << "Delete"
                             << yesNo;
    QTest::newRow("yes/no/cancel")
        << yesNoCancel << "Save" << MessageKind::Confirmation << "Save" << yesNoCancelButtons;
    // An empty caption is replaced before the box reaches the answerer, so the record holds "Fire"
    // and not the empty text.
    QTest::newRow("caption defaults to the display name")
        << information << "" << MessageKind::Information << "Fire" << ok;
    QTest::newRow("confirm with the default caption")
        << confirm << "" << MessageKind::Confirmation << "Fire" << yesNo;
}

void TestMessages::boxIsRecordedExactly()
{
    QFETCH(Show, show);
    QFETCH(QString, caption);

    // Line breaks, trailing blanks and markup are the caller's text and stay as they are.
    const QString text = "Save changes to <b>Engine 1</b>?\n\r  second line  ";
    ScriptedAnswerer answerer;
    ScopedAnswerer scope(answerer);
    show(text, caption);

    QCOMPARE(answerer.shown().size(), 1);
    const MessageRequest& shown = answerer.shown().first();
    QTEST(shown.kind, "kind");
    QTEST(shown.caption, "shownCaption");
    QCOMPARE(shown.text, text);
    QTEST(int(shown.buttons), "buttons");
}

void TestMessages::queuedAnswersInOrder()
{
    ScriptedAnswerer answerer;
    ScopedAnswerer scope(answerer);
    // Two different answers, so that taking them in the wrong order would show.
    answerer.queue(QMessageBox::No);
    answerer.queue(QMessageBox::Cancel);

    QCOMPARE(Messages::confirm("Delete the hydrant?"), QMessageBox::No);
    QCOMPARE(Messages::yesNoCancel("Save the changes?"), QMessageBox::Cancel);
    // Both answers are used up; one left over would mean a box that did not ask.
    QCOMPARE(answerer.pendingAnswers(), 0);
    QCOMPARE(answerer.shown().size(), 2);
    QCOMPARE(answerer.shown().at(1).text, "Save the changes?");
}

void TestMessages::emptyQueueAnswersDefault_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("answer");

    QTest::newRow("no default: Ok")
        << int(QMessageBox::Ok) << int(QMessageBox::NoButton) << int(QMessageBox::Ok);
    QTest::newRow("default No") << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No)
                                << int(QMessageBox::No);
}

void TestMessages::emptyQueueAnswersDefault()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);

    ScriptedAnswerer answerer;
    ScopedAnswerer scope(answerer);
    const QMessageBox::StandardButton answer =
        Messages::show(MessageKind::Warning, "Fire", "Text", QMessageBox::StandardButtons(buttons),
                       QMessageBox::StandardButton(defaultButton));
    QTEST(int(answer), "answer");
    // The record keeps what the caller passed. In the first row that is NoButton although the
    // answer was Ok, so the fallback is chosen for the answer and not written into the request.
    QCOMPARE(int(answerer.shown().first().defaultButton), defaultButton);
}

void TestMessages::scopedAnswererRestoresThePreviousOne()
{
    ScriptedAnswerer outer;
    ScriptedAnswerer inner;
    {
        ScopedAnswerer outerScope(outer);
        {
            // Each scope puts back the answerer it found when it ends, so scopes must end in
            // reverse order, as the nested blocks ensure: inner gives way to outer, and outer to
            // none.
            ScopedAnswerer innerScope(inner);
            QCOMPARE(Messages::answerer(), &inner);
            Messages::information("inner");
        }
        QCOMPARE(Messages::answerer(), &outer);
        Messages::information("outer");
    }
    QCOMPARE(Messages::answerer(), nullptr);
    // One box each: while both scopes are in place, the inner one alone gets the box.
    QCOMPARE(inner.shown().size(), 1);
    QCOMPARE(outer.shown().size(), 1);
    QCOMPARE(outer.shown().first().text, "outer");
}

void TestMessages::exceptionInEventHandlerShowsErrorBox()
{
    ScriptedAnswerer answerer;
    ScopedAnswerer scope(answerer);
    ThrowingObject target;

    // postEvent takes ownership of the event, hence a new one each time. sendPostedEvents delivers
    // it on the spot; an exception that got out of the application's event delivery would fail the
    // test.
    QCoreApplication::postEvent(&target, new QEvent(ThrowingObject::eventType));
    QCoreApplication::sendPostedEvents(&target);

    // The program goes on: later events are still delivered.
    QCoreApplication::postEvent(&target, new QEvent(ThrowingObject::eventType));
    QCoreApplication::sendPostedEvents(&target);

    QCOMPARE(answerer.shown().size(), 2);
    const MessageRequest& shown = answerer.shown().first();
    QCOMPARE(shown.kind, MessageKind::Error);
    QCOMPARE(shown.caption, "Fire");
    QCOMPARE(shown.text, QString::fromUtf8("Lock conflict on no wait transaction\n"
                                           "deadlock \xE2\x80\x94 try again"));
    QCOMPARE(int(shown.buttons), int(QMessageBox::Ok));
}

void TestMessages::userActionAnswersWhetherItRanThrough_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("ranThrough");
    // 0: a plain action ends; 1, 2: an answering one answers true, false; 3: one throws.
    QTest::newRow("ends") << 0 << true;
    QTest::newRow("answers true") << 1 << true;
    QTest::newRow("answers false") << 2 << false;
    QTest::newRow("throws") << 3 << false;
}

void TestMessages::userActionAnswersWhetherItRanThrough()
{
    QFETCH(int, outcome);
    QFETCH(bool, ranThrough);
    ScriptedAnswerer answerer;
    ScopedAnswerer scope(answerer);
    const auto fail = [] { throw std::runtime_error("Lock conflict on no wait transaction"); };

    // Stays -1 unless the failure callback runs, which keeps "not called" apart from "called with
    // no box shown yet", the 0 expected for a throw.
    qsizetype boxesWhenPutBack = -1;
    QString failureWhenNoted;
    bool ran = false;
    if (outcome == 0) {
        ran = RunUserAction([] {}, [&] { boxesWhenPutBack = answerer.shown().size(); });
    } else if (outcome == 3) {
        ran = RunUserAction(fail, [&] { boxesWhenPutBack = answerer.shown().size(); });
        // A failure noted by what it says is noted before it shows too.
        RunUserAction(fail, [&](const std::exception& e) {
            failureWhenNoted = QString::number(answerer.shown().size()) + ' ' + e.what();
        });
    } else {
        // An answer of false makes RunUserAction return false, but it is no failure: no callback
        // runs and no box shows.
        ran = RunUserAction([outcome] { return outcome == 1; },
                            [&] { boxesWhenPutBack = answerer.shown().size(); });
    }

    QCOMPARE(ran, ranThrough);
    if (outcome != 3) {
        QVERIFY(answerer.shown().isEmpty());
        QCOMPARE(boxesWhenPutBack, -1);
        return;
    }
    // What the action left half done is put back before the user reads why.
    QCOMPARE(boxesWhenPutBack, 0);
    // The leading 1 is the box of the first throwing call. The box of the second is not yet among
    // them, and with it the count becomes 2.
    QCOMPARE(failureWhenNoted, "1 Lock conflict on no wait transaction");
    QCOMPARE(answerer.shown().size(), 2);
    QCOMPARE(answerer.shown().first().kind, MessageKind::Error);
    QCOMPARE(answerer.shown().first().text, "Lock conflict on no wait transaction");
}

void TestMessages::realBoxShowsPlainText()
{
    // An answerer left in place by an earlier test would take the box, and no window would open.
    QVERIFY(!Messages::answerer());
    // This test answers the real box itself.
    MessageAnswerer* const unexpected = Messages::setFallbackAnswerer(nullptr);
    // A failed check returns early from the test; the guard puts the fallback back on that way
    // too, so later unexpected boxes are still caught.
    const auto restore = qScopeGuard([unexpected] { Messages::setFallbackAnswerer(unexpected); });
    const QString text = "<b>Engine 1</b> is out of service.\n  ";
    QString shownText;
    QString shownCaption;
    // This and the default button start with values other than those expected below, so a timer
    // that read nothing cannot pass.
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Armed before confirm, which blocks in the event loop of the box; the timer fires in that
    // loop, when the box is up.
    QTimer::singleShot(0, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<QMessageBox*>(widget); found && found->isVisible())
                box = found;
        }
        QVERIFY(box);
        shownText = box->text();
        shownCaption = box->windowTitle();
        format = box->textFormat();
        defaultButton = box->standardButton(box->defaultButton());
        // No is not the default, so the No that confirm returns comes from this click.
        box->button(QMessageBox::No)->click();
    });

    QCOMPARE(Messages::confirm(text, "Apparatus"), QMessageBox::No);
    QCOMPARE(shownText, text);
    QCOMPARE(shownCaption, "Apparatus");
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(defaultButton, QMessageBox::Yes);
}

void TestMessages::unexpectedBoxFailsItsTestAtOnce()
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FIRE_UNEXPECTED_BOX_PROBE", "1");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationFilePath(), {"UnexpectedBoxProbe"});
    // Two minutes at most, so a probe that does wait for an answer fails this check instead of
    // holding up the run.
    QVERIFY(probe.waitForFinished(120000));
    const QString output = QString::fromUtf8(probe.readAllStandardOutput());
    // Qt Test answers with the number of failed functions: three fail and theNextFunctionRuns
    // passes.
    QCOMPARE(probe.exitCode(), 3);
    QVERIFY2(output.contains("FAIL!  : UnexpectedBoxProbe::showsABoxNobodyAnswers() Unexpected "
                             "message box \"Hydrants\": Delete hydrant H-17?"),
             qPrintable(output));
    QVERIFY2(output.contains("FAIL!  : UnexpectedBoxProbe::failsInsideAModalWindow() 'false' "
                             "returned FALSE. (checked in the window)"),
             qPrintable(output));
    QVERIFY2(output.contains("FAIL!  : UnexpectedBoxProbe::leavesItsWindowOpen() the window "
                             "\"Left open\" was left open by the test"),
             qPrintable(output));
    QVERIFY2(output.contains("PASS   : UnexpectedBoxProbe::theNextFunctionRuns()"),
             qPrintable(output));
}

// The probe belongs to the same program as TestMessages, which is what lets the test above start
// it by its class name.
FIRE_TEST_WRAPPER(UnexpectedBoxProbe, QTEST_MAIN_SETUP())
FIRE_TEST_APP_MAIN(FireApplication, TestMessages)

#include "tst_messages.moc"
