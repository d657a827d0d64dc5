// The first administrator logs in on what a first start left behind: the program's own start
// (the registered location, the version check, the login window typed into as a user does)
// on the settings folder FIRE_CONFIG names, with the department, name and password of the
// unattended set-up. Run by .ci/first-start after scripts/run; skipped elsewhere.
#include "core/app/TdmMain.h"
#include "platform/ui/Messages.h"
#include "tests/support/LoginAnswers.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ProgramStart.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

class FirstStartLogin : public QObject {
    Q_OBJECT

private slots:
    void administratorLogsIn();
};

void FirstStartLogin::administratorLogsIn()
{
    const QString fdid = qEnvironmentVariable("FIRE_ADMIN_FDID");
    const QString name = qEnvironmentVariable("FIRE_ADMIN_USER");
    const QString password = qEnvironmentVariable("FIRE_ADMIN_PASSWORD");
    if (fdid.isEmpty() || name.isEmpty() || password.isEmpty() ||
        qEnvironmentVariableIsEmpty("FIRE_CONFIG"))
        QSKIP("run by .ci/first-start, with the settings and administrator of a first start");
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    TdmMain dm;
    test::answerLogin(fdid, name, password);
    const bool reached = test::startToMainWindow(dm);
    QStringList texts;
    for (const auto& shown : answers.shown())
        texts << shown.text;
    QVERIFY2(reached, qPrintable(texts.join(QLatin1Char('\n'))));
    QVERIFY(!test::ModalDriver::pending());
    QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QLatin1Char('\n'))));
    QVERIFY(dm.UserID > 0);
    QCOMPARE(dm.ExitCode(), 0);
}

FIRE_TEST_MAIN(FirstStartLogin)
#include "FirstStartLogin.moc"
