// What the remark windows do with the spell check: attach the installation's custom
// dictionary when shown (a missing or unreadable file keeps nothing from working) and check
// a text that is not blank, taking the corrected text back.
#include "core/util/SpellDictionary.h"
#include "platform/os/Registry.h"
#include "platform/spell/CustomDictionary.h"
#include "platform/spell/TVSSpell.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;
using test::ModalDriver;

// Drives AttachCustomDictionary and SpellCheckText with a real TVSSpell, while ModalDriver answers
// the dialog they may open. Each test arms the driver before the call, since the dialog blocks
// until it is answered, and waits until the driver is no longer pending before it trusts the flag
// set by its callback. The data rows set cases where the dialog must open beside cases where it
// must not, so a check that never ran cannot pass for one that found nothing.
class SpellDictionaryTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup around each data row, so every row starts with its own
    // settings and an empty folder.
    void init()
    {
        settings = std::make_unique<test::TestSettings>();
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        // A driver left armed by one row could act on a dialog of the next, so it has to run out
        // first. If this wait fails, the macro returns and the resets are skipped; init then
        // replaces both objects.
        QTRY_VERIFY(!ModalDriver::pending());
        dir.reset();
        settings.reset();
    }

    void attachesTheConfiguredFile_data();
    void attachesTheConfiguredFile();
    void checksOnlyTextThatIsNotBlank_data();
    void checksOnlyTextThatIsNotBlank();
    void checksOnlyTextWithinTheLimit_data();
    void checksOnlyTextWithinTheLimit();

private:
    std::unique_ptr<test::TestSettings> settings;
    std::unique_ptr<QTemporaryDir> dir;
};

void SpellDictionaryTest::attachesTheConfiguredFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("file with the word") << "file" << true;
    QTest::newRow("no file") << "none" << false;
    // A folder under the file's name exists but cannot be opened as a file, which gives an
    // unreadable path without relying on permissions.
    QTest::newRow("file that cannot be read") << "folder" << false;
}

void SpellDictionaryTest::attachesTheConfiguredFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, accepted);

    const QString file = dir->filePath(QStringLiteral("Custom.vtc"));
    if (kind == QLatin1String("file")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Quellin\n");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file));
    }
    // The path is written in all three cases, so "no file" means a configured path that leads
    // nowhere, not an absent setting.
    Registry registry(Registry::LocalMachine);
    registry.openKey(QString::fromLatin1(CustomDictionary::registryKey), true);
    registry.writeString(QString::fromLatin1(CustomDictionary::registryValue), file);

    TVSSpell spell;
    AttachCustomDictionary(spell);
    QCOMPARE(spell.CustomDictionary(0), accepted ? file : QString());

    bool stopped = false;
    // The word is in the custom dictionary only when the file was accepted. Then no dialog should
    // come and the wait is kept short; otherwise the dialog must come and gets ample time.
    ModalDriver::onNextModal(
        [&stopped](QWidget* w) {
            stopped = true;
            ModalDriver::click(w, QStringLiteral("btnIgnore"));
        },
        accepted ? 300 : 10000);
    QString text = QStringLiteral("Quellin");
    // The result is false both for a known word and for an ignored one, so only the stopped flag
    // tells the two apart.
    QVERIFY(!SpellCheckText(spell, text));
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(stopped, !accepted);
    QCOMPARE(text, QStringLiteral("Quellin"));
}

void SpellDictionaryTest::checksOnlyTextThatIsNotBlank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("result");
    QTest::newRow("blank") << "   "
                           << "" << false << "   ";
    QTest::newRow("corrected") << "The hydrnt leaks"
                               << "btnReplace" << true << "The hydrant leaks";
    QTest::newRow("left as it was") << "The hydrnt leaks"
                                    << "btnIgnore" << false << "The hydrnt leaks";
}

void SpellDictionaryTest::checksOnlyTextThatIsNotBlank()
{
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(bool, changed);
    QFETCH(QString, result);

    bool opened = false;
    ModalDriver::onNextModal(
        [&opened, button](QWidget* w) {
            opened = true;
            // The correction is typed in the btnIgnore row too, which shows that typing alone
            // leaves the text as it was.
            ModalDriver::type(w, QStringLiteral("edChangeTo"), QStringLiteral("hydrant"));
            // An empty button means that no dialog is expected. Should one open all the same,
            // btnCancel closes it, so the test fails on the opened flag instead of hanging.
            ModalDriver::click(w, button.isEmpty() ? QStringLiteral("btnCancel") : button);
        },
        button.isEmpty() ? 300 : 10000);
    TVSSpell spell;
    QCOMPARE(SpellCheckText(spell, text), changed);
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(opened, !button.isEmpty());
    QCOMPARE(text, result);
}

void SpellDictionaryTest::checksOnlyTextWithinTheLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("checked"); // else refused with the message

    const QString text = QStringLiteral("The hydrnt leaks");
    // The text has 16 characters, so a limit of 16 lets it through and 15 refuses it. The
    // corrected text has 17 and is still expected back, so the limit applies to the text as it
    // came in.
    QTest::newRow("at the limit") << text << int(text.size()) << true;
    QTest::newRow("one over the limit") << text << int(text.size()) - 1 << false;
    // With its blanks this text has 20 characters against a limit of 16. The blanks must also
    // survive the correction, because the expected text is built from the untrimmed one.
    QTest::newRow("blanks around it not counted") << "  " + text + "  " << int(text.size()) << true;
    QTest::newRow("blank") << "   " << 0 << false;
}

void SpellDictionaryTest::checksOnlyTextWithinTheLimit()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(bool, checked);

    // Declared before the scope object that refers to it, so it is destroyed after it.
    ScriptedAnswerer answers;
    const ScopedAnswerer scoped(answers);
    bool opened = false;
    ModalDriver::onNextModal(
        [&opened](QWidget* w) {
            opened = true;
            ModalDriver::type(w, QStringLiteral("edChangeTo"), QStringLiteral("hydrant"));
            ModalDriver::click(w, QStringLiteral("btnReplace"));
        },
        checked ? 10000 : 300);
    TVSSpell spell;
    const QString tooLong = QStringLiteral("Remarks text may not exceed 4096 characters.");
    // SpellCheckText changes its argument in place, so the original is copied first to build the
    // expected text.
    const QString before = text;
    QCOMPARE(SpellCheckText(spell, text, limit, tooLong), checked);
    QTRY_VERIFY(!ModalDriver::pending());
    QCOMPARE(opened, checked);
    QCOMPARE(text,
             checked ? QString(before).replace(QStringLiteral("hydrnt"), QStringLiteral("hydrant"))
                     : before);
    // An unchecked text is either too long or blank, and only the first brings up the message.
    const bool refused = !checked && !before.trimmed().isEmpty();
    QCOMPARE(answers.shown().size(), refused ? 1 : 0);
    if (refused)
        QCOMPARE(answers.shown().first().text, tooLong);
}

FIRE_TEST_MAIN(SpellDictionaryTest)
#include "tst_spelldictionary.moc"
