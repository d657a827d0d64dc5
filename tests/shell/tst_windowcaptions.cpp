// Captions read exactly as the windows give them. On X11 Qt appends the application's
// display name to every window title, so the program sets none; its title, which message
// boxes use as their caption, is kept apart.
#include "core/app/ProgramInfo.h"
#include "core/app/TAboutBox.h"
#include "core/app/TfmLoginDialog.h"
#include "platform/ui/FireApplication.h"
#include "platform/ui/Messages.h"
#include "shell/ProgramBody.h"
#include "shell/TfmMainAdministration.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QTest>
#include <QWindow>

using namespace fire;

class WindowCaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void noDisplayNameIsSet();
    void captionsAreExact_data();
    void captionsAreExact();
    void messagesCarryTheTitle();

private:
    std::unique_ptr<test::TestSettings> settings;
    std::unique_ptr<test::TestDatabase> tdb;
};

void WindowCaptionsTest::initTestCase()
{
    PrepareApplication();
    settings = std::make_unique<test::TestSettings>();
    tdb = std::make_unique<test::TestDatabase>();
}

void WindowCaptionsTest::cleanupTestCase()
{
    tdb.reset();
    settings.reset();
}

void WindowCaptionsTest::noDisplayNameIsSet()
{
    // An unset display name follows the application name; a set one would stay and be
    // appended to the platform's window titles.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    const QString followed = QGuiApplication::applicationDisplayName();
    QCoreApplication::setApplicationName(name);
    QCOMPARE(followed, QStringLiteral("probe"));
    QCOMPARE(FireApplication::title(), QString::fromLatin1(ApplicationTitle));
}

void WindowCaptionsTest::captionsAreExact_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("login") << "login"
                           << " Professional Fire Software Control Center";
    QTest::newRow("main") << "main"
                          << "Kestrova - Professional Fire Software Control Center - 2017";
    QTest::newRow("about") << "about"
                           << "About";
}

void WindowCaptionsTest::captionsAreExact()
{
    QFETCH(QString, window);
    QFETCH(QString, caption);
    std::unique_ptr<QWidget> w;
    if (window == QLatin1String("login")) {
        auto login = std::make_unique<TfmLoginDialog>();
        login->SetDatabaseName(QStringLiteral("FIRE"));
        w = std::move(login);
    } else if (window == QLatin1String("main")) {
        w = std::make_unique<TfmMainAdministration>();
    } else {
        w = std::make_unique<TAboutBox>();
    }
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->windowTitle(), caption);
    // What the window hands the platform, before the platform decorates it.
    QCOMPARE(w->windowHandle()->title(), caption);
}

void WindowCaptionsTest::messagesCarryTheTitle()
{
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    Messages::information(QStringLiteral("x"));
    QCOMPARE(answers.shown().first().caption, QString::fromLatin1(ApplicationTitle));
}

FIRE_TEST_MAIN(WindowCaptionsTest)
#include "tst_windowcaptions.moc"
