// "Unknown Database Location" after a stored location that did not answer: however long its
// path, the window keeps the size it has for a short one, and the reason shows the path's
// start and end in the window and whole in its tooltip.
#include "core/app/TfmUnknownDb.h"
#include "core/app/TOrvSession.h"
#include "platform/data/Database.h"
#include "platform/os/Registry.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QLabel>
#include <QTest>

using namespace fire;
using test::ModalDriver;

class UnknownDbTest : public QObject {
    Q_OBJECT

private slots:
    void aLongStoredPathKeepsTheWindowsSize_data();
    void aLongStoredPathKeepsTheWindowsSize();
};

namespace {

struct Shown {
    QSize size;
    QString status;
    QString tip;
    QString failure;
};

// The window as the session opens it for the stored folder, closed with Cancel.
Shown askedAfter(const QString& folder)
{
    test::TestSettings settings;
    Registry registry(Registry::LocalMachine);
    registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), true);
    registry.writeString(QStringLiteral("Server"), QStringLiteral("local"));
    registry.writeString(QStringLiteral("DataDir"), folder);
    Database alias(QStringLiteral("ALIAS"));
    Shown shown;
    ModalDriver::onNextModal([&](QWidget* w) {
        shown.size = w->size();
        const auto* label = w->findChild<QLabel*>(QStringLiteral("laStatus"));
        shown.status = label->text();
        shown.tip = label->toolTip();
        shown.failure = qobject_cast<TfmUnknownDb*>(w)->failure();
        ModalDriver::click(w, QStringLiteral("bbCancel"));
    });
    TOrvSession session;
    if (session.Connect())
        qWarning("the stored folder answered");
    return shown;
}

} // namespace

void UnknownDbTest::aLongStoredPathKeepsTheWindowsSize_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("300 characters") << 300;
    QTest::newRow("4,000 characters") << 4000;
}

void UnknownDbTest::aLongStoredPathKeepsTheWindowsSize()
{
    QFETCH(int, length);
    const Shown usual = askedAfter(QStringLiteral("/srv/fire/data"));
    QVERIFY(!ModalDriver::pending());
    const QString folder = QStringLiteral("/srv/") + QString(length, QLatin1Char('d'));
    const Shown shown = askedAfter(folder);
    QVERIFY(!ModalDriver::pending());

    const QString reason = QStringLiteral("There is no database file %1/Fire.GDB.").arg(folder);
    QCOMPARE(shown.failure, reason);
    QCOMPARE(shown.size, usual.size);
    QCOMPARE(shown.tip, reason);
    QVERIFY2(shown.status.startsWith(QStringLiteral("There is no database file /srv/d")),
             qPrintable(shown.status));
    QVERIFY2(shown.status.endsWith(QStringLiteral("d/Fire.GDB.")), qPrintable(shown.status));
    QVERIFY2(shown.status.contains(QChar(0x2026)), qPrintable(shown.status));
    QVERIFY2(shown.status.size() < 200, qPrintable(shown.status));
}

FIRE_TEST_MAIN(UnknownDbTest)
#include "tst_unknowndb.moc"
