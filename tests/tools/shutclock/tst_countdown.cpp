// The countdown shows 5 down to 0, never 6, and then ends; the close box ends it earlier.
#include "tests/support/TestRegistry.h"
#include "tools/shutclock/TfmTerminateApplication.h"

#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

using namespace fire;

// The first two tests drive the window inside this process and shorten Timer1 before show(); the
// third starts the built program, which runs at its own pace.
class CountdownTest : public QObject {
    Q_OBJECT

private slots:
    void countsFiveDownToZeroAndCloses();
    void theCloseBoxEndsTheCountdown();
    void theProgramEndsByItselfWithStatusZero();
};

void CountdownTest::countsFiveDownToZeroAndCloses()
{
    TfmTerminateApplication window;
    auto* label = window.findChild<QLabel*>(QStringLiteral("lblCountdown"));
    QVERIFY(label);
    QCOMPARE(label->text(), QString());
    QCOMPARE(window.windowTitle(), QStringLiteral("Please Wait"));
    // Six ticks at 5 ms take about 30 ms, so the 10 seconds allowed below are only an upper bound.
    window.Timer1.setInterval(5);
    QStringList shown;
    // Connected after the window's own handler, so it sees what each tick showed.
    connect(&window.Timer1, &QTimer::timeout, this, [&]() { shown << label->text(); });
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 10000);
    // A seventh tick, or a first value of 6, would make the lists differ.
    QCOMPARE(shown, QStringList({"5", "4", "3", "2", "1", "0"}));
    QVERIFY(!window.Timer1.isActive());
}

void CountdownTest::theCloseBoxEndsTheCountdown()
{
    TfmTerminateApplication window;
    auto* label = window.findChild<QLabel*>(QStringLiteral("lblCountdown"));
    window.Timer1.setInterval(5);
    bool closed = false;
    // Qt calls slots in the order they were connected, so the label already shows the first tick's
    // 5 when close() runs.
    connect(&window.Timer1, &QTimer::timeout, this, [&]() {
        if (!closed) {
            closed = true;
            window.close();
        }
    });
    window.show();
    QTRY_VERIFY(closed);
    QVERIFY(!window.Timer1.isActive());
    // Had another tick been handled after close(), the label would read 4.
    QCOMPARE(label->text(), QStringLiteral("5"));
}

void CountdownTest::theProgramEndsByItselfWithStatusZero()
{
    QProcess program;
    // The system environment is kept and only the platform plugin replaced; offscreen lets the
    // program run without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(FIRE_SHUTCLOCK), {});
    QVERIFY(program.waitForStarted());
    QVERIFY2(program.waitForFinished(60000), "Shutclock did not end by itself");
    // An exit code has meaning only after a normal exit, so the status is compared first.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

FIRE_TEST_MAIN(CountdownTest)
#include "tst_countdown.moc"
