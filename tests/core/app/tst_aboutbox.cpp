// The About box: the program's version on show, and the links that open the installation's
// web site, mail addresses and remote-support page through the shell, each taken from the
// settings.
#include "core/app/ProgramInfo.h"
#include "core/app/TAboutBox.h"
#include "platform/os/Registry.h"
#include "platform/ui/Messages.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTest>

using namespace fire;

class AboutBoxTest : public QObject {
    Q_OBJECT

public slots:
    // Stands in for the browser and mail program: Qt calls this slot by name for the schemes
    // registered in initTestCase, so a click only leaves its address here.
    void openUrl(const QUrl& url) { opened << url.toString(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Emptied before each data row, so that the addresses found after a click come from that click
    // alone.
    void init() { opened.clear(); }

    void showsTheProgramVersion();
    void linksOpenTheirAddress_data();
    void linksOpenTheirAddress();

private:
    std::unique_ptr<test::TestSettings> settings;
    QStringList opened;
};

void AboutBoxTest::initTestCase()
{
    settings = std::make_unique<test::TestSettings>();
    Registry registry(Registry::LocalMachine);
    registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), true);
    registry.writeString(QStringLiteral("WebAddress"), QStringLiteral("www.example.org"));
    registry.writeString(QStringLiteral("SupportMail"), QStringLiteral("help@example.org"));
    registry.writeString(QStringLiteral("SalesMail"), QStringLiteral("orders@example.org"));
    registry.writeString(QStringLiteral("RemoteSupportAddress"),
                         QStringLiteral("https://support.example.org/remote"));
    // A handler covers one scheme only, so each kind of link the rows click needs its own. The
    // slot is found by its name as text: renaming openUrl without changing this string still
    // compiles.
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openUrl");
}

void AboutBoxTest::cleanupTestCase()
{
    // The handlers apply to the whole process and point at this object, so they are taken out
    // before it goes.
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    settings.reset();
}

void AboutBoxTest::showsTheProgramVersion()
{
    TAboutBox box;
    box.show();
    QCOMPARE(box.windowTitle(), QStringLiteral("About"));
    QCOMPARE(box.findChild<QLabel*>(QStringLiteral("laApplicationRevision"))->text(),
             QStringLiteral("Kestrova Version: ") + GetFileVersionText());
    // The label is compared with the same function's result, so an empty version would pass there;
    // this check rules that out.
    QVERIFY(!GetFileVersionText().isEmpty());
    QCOMPARE(box.size(), QSize(436, 434));
}

void AboutBoxTest::linksOpenTheirAddress_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("address");
    QTest::newRow("web site") << "laWebSite"
                              << "http://www.example.org";
    QTest::newRow("notice line") << "laNotice"
                                 << "http://www.example.org";
    QTest::newRow("support mail") << "laEmailSupport"
                                  << "mailto:help@example.org";
    QTest::newRow("sales mail") << "laEmailSales"
                                << "mailto:orders@example.org";
    QTest::newRow("remote support button") << "btnRemoteSupport"
                                           << "https://support.example.org/remote";
}

void AboutBoxTest::linksOpenTheirAddress()
{
    QFETCH(QString, control);
    QFETCH(QString, address);
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    TAboutBox box;
    box.show();
    // Looked up as a plain QWidget because the rows name both labels and a button.
    auto* target = box.findChild<QWidget*>(control);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton);
    // Comparing the whole list also fails when one click opens the address twice.
    QCOMPARE(opened, QStringList{address});
    QVERIFY(answers.shown().isEmpty());
    QVERIFY(box.isVisible());
}

FIRE_TEST_MAIN(AboutBoxTest)
#include "tst_aboutbox.moc"
