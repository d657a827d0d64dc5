// The spell check of remark texts, driven through its "Spelling" window: misspelt words
// stop the check with suggestions, the corrected text comes back in Text and an unchanged
// one unchanged; the words a user adds go to the custom dictionary file (made with the first
// word) and are accepted in the next run; a missing dictionary file changes nothing and an
// unreadable one is refused.
#include "platform/os/Registry.h"
#include "platform/spell/CustomDictionary.h"
#include "platform/spell/TVSSpell.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Runs spell checks against a dictionary path that init() sets up afresh in a temporary folder for
// each test. A test first queues a callback with ModalDriver, then calls CheckText(), which opens
// the window and lets the callback press its buttons. The callback has to be queued first, since
// the test goes on only when the check is over. What it recorded is then compared, along with
// Text() and, for added words, the content of the dictionary file. Word case is tested on
// CustomDictionary directly, without a window.
void setConfiguredFile(const QString& fileName)
{
    Registry registry(Registry::LocalMachine);
    registry.openKey(QString::fromLatin1(CustomDictionary::registryKey), true);
    registry.writeString(QString::fromLatin1(CustomDictionary::registryValue), fileName);
}

// The file as text.
QString readFile(const QString& fileName)
{
    return QString::fromUtf8(test::TestFiles::read(fileName));
}

// Where the check stopped: the word and its position in the text.
QString stopAt(QWidget* w)
{
    auto* text = qobject_cast<QPlainTextEdit*>(ModalDriver::child(w, QStringLiteral("mmText")));
    auto* word =
        qobject_cast<QLineEdit*>(ModalDriver::child(w, QStringLiteral("edNotInDictionary")));
    // Positions count from 0: in "teh hydrnt left" the second stop reads "hydrnt@4".
    return QStringLiteral("%1@%2").arg(word->text()).arg(text->textCursor().selectionStart());
}

// Presses the buttons in turn while the window stays open, recording each stop. A step
// "btnReplace:word" types the word into "Change To:" first.
void pressInTurn(const QStringList& steps, QStringList& stops)
{
    // The steps are copied because callers pass temporary lists. The stops are held by reference,
    // so the caller's list has to live until CheckText() has returned.
    ModalDriver::onNextModal([steps, &stops](QWidget* w) {
        for (const QString& step : steps) {
            // A check that ends early leaves fewer stops than steps, which the caller's comparison
            // then reports.
            if (!w->isVisible())
                return;
            stops << stopAt(w);
            // "btnReplace:the" splits into the button "btnReplace" and the word "the"; a step
            // without a colon only presses its button.
            const QString button = step.section(QLatin1Char(':'), 0, 0);
            if (step.contains(QLatin1Char(':')))
                ModalDriver::type(w, QStringLiteral("edChangeTo"),
                                  step.section(QLatin1Char(':'), 1));
            ModalDriver::click(w, button);
        }
        // More stops than steps: the extra entry makes the caller's comparison fail, and Cancel
        // closes the window so that CheckText() can return and the test does not hang.
        if (w->isVisible()) {
            stops << QStringLiteral("still open");
            ModalDriver::click(w, QStringLiteral("btnCancel"));
        }
    });
}

// Checks a text that should not stop: true when no window opened.
bool checksWithoutStopping(TVSSpell& spell, const QString& text)
{
    bool opened = false;
    ModalDriver::onNextModal(
        [&opened](QWidget* w) {
            // Cancel is pressed even though the result is already a failure, because CheckText()
            // would otherwise wait on the open window.
            opened = true;
            ModalDriver::click(w, QStringLiteral("btnCancel"));
        },
        300);
    spell.CheckText(text);
    // The callback refers to the local "opened", so the driver must have let go of it before this
    // function returns. If it is still pending after five seconds, the result is false even though
    // no window was seen.
    const bool settled = QTest::qWaitFor([] { return !ModalDriver::pending(); }, 5000);
    return settled && !opened;
}

} // namespace

class SpellTest : public QObject {
    Q_OBJECT

private slots:
    // In test mode QStandardPaths answers with test locations, which keeps the default dictionary
    // path away from the user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        // The settings come before setConfiguredFile(), which writes the dictionary path to the
        // registry.
        settings = std::make_unique<test::TestSettings>();
        dir = std::make_unique<QTemporaryDir>();
        // The "words" folder is not created here. Adding a word has to make it along with the
        // file, and a test that needs the file beforehand makes the folder itself.
        dictionary = dir->filePath(QStringLiteral("words/Custom.vtc"));
        setConfiguredFile(dictionary);
    }
    void cleanup()
    {
        // A callback left over from the test would otherwise run into the next one, with
        // references to locals that are gone.
        QTRY_VERIFY(!ModalDriver::pending());
        dir.reset();
        settings.reset();
    }

    void configuredFileAndItsDefault();
    void misspeltWordOffersSuggestions();
    void checkRuns_data();
    void checkRuns();
    void addedWordIsStoredAndAcceptedNextRun();
    void addedWordFollowsAHandEditedLastLine();
    void addFailureIsShownAndTheCheckGoesOn();
    void customWordCase_data();
    void customWordCase();
    void attachingMissingFileChangesNothing();
    void unreadableDictionaryIsRefused();

private:
    std::unique_ptr<test::TestSettings> settings;
    std::unique_ptr<QTemporaryDir> dir;
    QString dictionary;
};

void SpellTest::configuredFileAndItsDefault()
{
    QCOMPARE(CustomDictionary::configuredFileName(), dictionary);
    // An empty name counts as none configured, so the default under the generic data location
    // applies.
    setConfiguredFile(QString());
    QCOMPARE(CustomDictionary::configuredFileName(),
             QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                 QStringLiteral("/Fire/Custom.vtc"));
}

void SpellTest::misspeltWordOffersSuggestions()
{
    QStringList suggestions;
    QString selected;
    // The callback only collects, and the checks follow after CheckText(): a failing QVERIFY in
    // here would leave just the lambda, before the click, with the window still open.
    ModalDriver::onNextModal([&](QWidget* w) {
        auto* list =
            qobject_cast<QListWidget*>(ModalDriver::child(w, QStringLiteral("lbSuggestions")));
        for (int i = 0; i < list->count(); ++i)
            suggestions << list->item(i)->text();
        selected = qobject_cast<QPlainTextEdit*>(ModalDriver::child(w, QStringLiteral("mmText")))
                       ->textCursor()
                       .selectedText();
        // When the word is not offered, Replace is pressed all the same so that the check ends;
        // the QVERIFY2 below then fails and prints what was offered.
        const auto hydrant = list->findItems(QStringLiteral("hydrant"), Qt::MatchExactly);
        if (!hydrant.isEmpty())
            list->setCurrentItem(hydrant.first());
        ModalDriver::click(w, QStringLiteral("btnReplace"));
    });
    TVSSpell spell;
    spell.CheckText(QStringLiteral("The hydrnt was flushed."));
    QVERIFY2(suggestions.contains(QStringLiteral("hydrant")),
             qPrintable(suggestions.join(QLatin1Char(','))));
    QCOMPARE(selected, QStringLiteral("hydrnt"));
    QCOMPARE(spell.Text(), QStringLiteral("The hydrant was flushed."));
}

// Each row gives the text, the buttons to press, the stops expected as "word@position" and the
// text afterwards. Empty steps mean that no window may open at all.
void SpellTest::checkRuns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("stops");
    QTest::addColumn<QString>("result");

    QTest::newRow("nothing misspelt")
        << "Engine 3 arrived; the crew didn't enter." << QStringList() << QStringList()
        << "Engine 3 arrived; the crew didn't enter.";
    QTest::newRow("words beside digits are not checked")
        << "E911 call, 2nd alarm, unit 12B." << QStringList() << QStringList()
        << "E911 call, 2nd alarm, unit 12B.";
    QTest::newRow("empty text") << "" << QStringList() << QStringList() << "";
    // Ignore covers one occurrence only: the second "teh", at 12, stops the check again. Ignore
    // All in the next row also covers the later one.
    QTest::newRow("ignored once, stops again")
        << "teh cat and teh dog" << QStringList{"btnIgnore", "btnIgnore"}
        << QStringList{"teh@0", "teh@12"} << "teh cat and teh dog";
    QTest::newRow("ignore all") << "teh cat and teh dog" << QStringList{"btnIgnoreAll"}
                                << QStringList{"teh@0"} << "teh cat and teh dog";
    QTest::newRow("two replacements")
        << "teh hydrnt left" << QStringList{"btnReplace:the", "btnReplace:hydrant"}
        << QStringList{"teh@0", "hydrnt@4"} << "the hydrant left";
    QTest::newRow("a longer replacement moves the next stop")
        << "Teh hose and teh nozle"
        << QStringList{"btnReplace:The", "btnIgnore", "btnReplace:nozzle"}
        << QStringList{"Teh@0", "teh@13", "nozle@17"} << "The hose and teh nozzle";
    // Cancel drops the whole run, including the "the" already put in at the first stop.
    QTest::newRow("cancel keeps the text as given")
        << "teh hydrnt left" << QStringList{"btnReplace:the", "btnCancel"}
        << QStringList{"teh@0", "hydrnt@4"} << "teh hydrnt left";
}

void SpellTest::checkRuns()
{
    QFETCH(QString, text);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, stops);
    QFETCH(QString, result);

    TVSSpell spell;
    // With no steps the row cannot wait for a window, so the helper that expects none takes over.
    if (steps.isEmpty()) {
        QVERIFY(checksWithoutStopping(spell, text));
    } else {
        QStringList seen;
        pressInTurn(steps, seen);
        spell.CheckText(text);
        // Compares words and positions together, so a stop at the right word but in the wrong
        // place fails too.
        QCOMPARE(seen, stops);
    }
    QCOMPARE(spell.Text(), result);
}

void SpellTest::addedWordIsStoredAndAcceptedNextRun()
{
    QVERIFY(!QFile::exists(dictionary));
    {
        // Nothing is attached in this run: Add finds its file through the configured name alone.
        TVSSpell spell;
        QStringList seen;
        pressInTurn({QStringLiteral("btnAdd"), QStringLiteral("btnAdd")}, seen);
        spell.CheckText(QStringLiteral("Quellin station near Brevik, then Quellin again"));
        // Two stops for three unknown words: once added, "Quellin" is accepted for the rest of the
        // same run. "Brevik" starts at 7+1+7+1+4+1 = 21.
        QCOMPARE(seen, (QStringList{QStringLiteral("Quellin@0"), QStringLiteral("Brevik@21")}));
        QCOMPARE(spell.Text(), QStringLiteral("Quellin station near Brevik, then Quellin again"));
    }
    // One word per line in the order added, each line ended, the last one included.
    QCOMPARE(readFile(dictionary), QStringLiteral("Quellin\nBrevik\n"));

    // A run that does not attach the file knows nothing of them.
    {
        TVSSpell unattached;
        QStringList seen;
        pressInTurn({QStringLiteral("btnCancel")}, seen);
        unattached.CheckText(QStringLiteral("Quellin"));
        QCOMPARE(seen, QStringList{QStringLiteral("Quellin@0")});
    }

    // The next run, as a window attaches it when shown.
    TVSSpell next;
    next.AttachCustomDictionary(0, dictionary);
    QCOMPARE(next.CustomDictionary(0), dictionary);
    // "QUELLIN" is not in the file as such; a listed name is also accepted in capitals, as
    // customWordCase() checks.
    QVERIFY(checksWithoutStopping(next, QStringLiteral("QUELLIN and Brevik")));
}

void SpellTest::addedWordFollowsAHandEditedLastLine()
{
    QDir().mkpath(QFileInfo(dictionary).absolutePath());
    // The line has no line end, as an editor may leave it. Add has to supply one first, or the
    // file would read "TessalyGastwyn" and both words would be lost.
    test::TestFiles::write(dictionary, "Tessaly");
    TVSSpell spell;
    spell.AttachCustomDictionary(0, dictionary);
    QStringList seen;
    pressInTurn({QStringLiteral("btnAdd")}, seen);
    spell.CheckText(QStringLiteral("Tessaly and Gastwyn"));
    QCOMPARE(seen, QStringList{QStringLiteral("Gastwyn@12")});
    QCOMPARE(readFile(dictionary), QStringLiteral("Tessaly\nGastwyn\n"));
}

void SpellTest::addFailureIsShownAndTheCheckGoesOn()
{
    // A plain file stands where the dictionary's folder should be, so the folder cannot be made
    // and the add must fail.
    const QString blocker = dir->filePath(QStringLiteral("blocker"));
    test::TestFiles::write(blocker, "not a folder");
    setConfiguredFile(blocker + QStringLiteral("/Custom.vtc"));

    ScriptedAnswerer answers;
    // Has to be in place before CheckText(): the message about the failed add then lands in
    // "answers", where it is counted below.
    ScopedAnswerer scope(answers);
    TVSSpell spell;
    QStringList seen;
    pressInTurn({QStringLiteral("btnAdd"), QStringLiteral("btnReplace:Gastwin")}, seen);
    spell.CheckText(QStringLiteral("Gastwyn"));
    // The same stop twice: after the failed add the check stays at the word, and the replacement
    // then deals with it.
    QCOMPARE(seen, (QStringList{QStringLiteral("Gastwyn@0"), QStringLiteral("Gastwyn@0")}));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().first().kind, MessageKind::Error);
    QCOMPARE(spell.Text(), QStringLiteral("Gastwin"));
}

// A word listed with a capital is a name: accepted as listed or all in capitals, but not in lower
// case. A word listed in lower case is also accepted capitalised or all in capitals; capitals
// scattered inside the word are refused.
void SpellTest::customWordCase_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("as listed") << "Quellin"
                               << "Quellin" << true;
    QTest::newRow("listed name in capitals") << "Quellin"
                                             << "QUELLIN" << true;
    QTest::newRow("listed name in lower case") << "Quellin"
                                               << "quellin" << false;
    QTest::newRow("lower-case word capitalised") << "brevik"
                                                 << "Brevik" << true;
    QTest::newRow("lower-case word in capitals") << "brevik"
                                                 << "BREVIK" << true;
    QTest::newRow("mixed case") << "brevik"
                                << "bReVik" << false;
}

void SpellTest::customWordCase()
{
    QFETCH(QString, listed);
    QFETCH(QString, word);
    QFETCH(bool, accepted);

    QDir().mkpath(QFileInfo(dictionary).absolutePath());
    test::TestFiles::write(dictionary, listed.toUtf8() + "\n");
    CustomDictionary words(dictionary);
    words.load();
    QCOMPARE(words.accepts(word), accepted);
}

void SpellTest::attachingMissingFileChangesNothing()
{
    const QString other = dir->filePath(QStringLiteral("Other.vtc"));
    test::TestFiles::write(other, "Pellinor\n");
    TVSSpell spell;
    // Attaching a file that does not exist raises no error, and its slot goes on reporting an
    // empty name.
    spell.AttachCustomDictionary(1, dir->filePath(QStringLiteral("missing.vtc")));
    QVERIFY(spell.CustomDictionary(1).isEmpty());
    spell.AttachCustomDictionary(0, dir->filePath(QStringLiteral("missing.vtc")));
    QVERIFY(spell.CustomDictionary(0).isEmpty());
    // Slot 2 is filled while 0 and 1 stay empty: slots do not have to be used in order, and the
    // word from this file is accepted below.
    spell.AttachCustomDictionary(2, other);
    QCOMPARE(spell.CustomDictionary(2), other);

    QVERIFY(checksWithoutStopping(spell, QStringLiteral("Pellinor")));
    // The ordinary check must still work after the failed attachments, so a misspelt word has to
    // open the window as usual.
    QStringList seen;
    pressInTurn({QStringLiteral("btnReplace:hydrant")}, seen);
    spell.CheckText(QStringLiteral("hydrnt"));
    QCOMPARE(spell.Text(), QStringLiteral("hydrant"));
}

void SpellTest::unreadableDictionaryIsRefused()
{
    const QString folder = dir->filePath(QStringLiteral("Folder.vtc"));
    // A folder under the dictionary's name exists but cannot be read as a file. Unlike a path with
    // nothing there, that must throw, and the slot must stay empty.
    QVERIFY(QDir().mkpath(folder));
    TVSSpell spell;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, spell.AttachCustomDictionary(1, folder));
    QVERIFY(spell.CustomDictionary(1).isEmpty());
}

FIRE_TEST_MAIN(SpellTest)
#include "tst_spell.moc"
