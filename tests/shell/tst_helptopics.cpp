// Help: every help context that a window of the program declares, in a form or in code, has
// its topic under Help/, and F1 opens the topic of the window it is pressed in, the login
// window included (its topic used to be unreachable). Every window and dialog of the program
// answers F1 with its page, on each of its pages and groups that have their own. A window
// that declares no context ignores the key.
#include "core/app/ProgramInfo.h"
#include "core/app/TAboutBox.h"
#include "core/app/TfmLoginDialog.h"
#include "core/app/TfmNetworkType.h"
#include "core/codes/TCodeBrowser.h"
#include "platform/ui/Messages.h"
#include "ProgramWindows.h"
#include "shell/ProgramBody.h"
#include "shell/TfmMainAdministration.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace fire;
using test::ModalDriver;
using test::sourceRoot;

namespace {

QString missingTopic(int topic)
{
    return QStringLiteral("There is no help topic for this window (topic %1).").arg(topic);
}

// Every context number the program's sources declare: the helpContext property of a form,
// a helpContext or helpContents constant, or a topic number handed to the viewer directly.
QMap<int, QString> declaredContexts()
{
    static const QRegularExpression inForm(
        QStringLiteral(R"(name="helpContext"[^>]*>\s*<number>(\d+)</number>)"));
    static const QRegularExpression inCode(
        QStringLiteral(R"(\bhelpCont(?:ext|ents)\s*=\s*(\d+)|showTopic\((\d+))"));
    QMap<int, QString> found;
    for (const char* folder :
         {"platform", "core", "incidents", "personnel", "prevention", "services", "shell"}) {
        QDirIterator it(sourceRoot().filePath(QString::fromLatin1(folder)),
                        {QStringLiteral("*.ui"), QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            const QRegularExpression& pattern =
                path.endsWith(QLatin1String(".ui")) ? inForm : inCode;
            for (const QRegularExpressionMatch& m : pattern.globalMatch(text)) {
                const QString number = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
                found.insert(number.toInt(), sourceRoot().relativeFilePath(path));
            }
        }
    }
    return found;
}

// The topic a shown text names, -1 when it names none.
int namedTopic(const QString& text)
{
    static const QRegularExpression topic(QStringLiteral(R"(\(topic (\d+)\)\.$)"));
    const QRegularExpressionMatch m = topic.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// What F1 is pressed on: the window, each page of its tab widgets, and every control that
// has a topic of its own.
QList<QWidget*> helpTargets(QWidget* window)
{
    QList<QWidget*> targets{window};
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            targets << tabs->widget(i);
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->property("helpContext").isValid() && !targets.contains(child))
            targets << child;
    return targets;
}

// Brings the pages that hold the control to the front, as a user would.
void bringForward(QWidget* control)
{
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
}

} // namespace

class HelpTopicsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void everyDeclaredContextHasItsTopic();
    void f1OpensTheLoginTopic();
    void f1OpensTheNetworkTypeTopic();
    void f1OpensTheCodeEditorTopic();
    void f1OnTheTabsOpensTheCurrentPage();
    void windowWithoutContextIgnoresF1();
    void theListHoldsEveryForm();
    void f1OnEveryWindowFindsItsPage_data();
    void f1OnEveryWindowFindsItsPage();

private:
    QStringList shown() const;

    std::unique_ptr<test::TestSettings> settings;
    std::unique_ptr<test::TestDatabase> tdb;
    std::unique_ptr<ScriptedAnswerer> answers;
    std::unique_ptr<ScopedAnswerer> scoped;
};

void HelpTopicsTest::initTestCase()
{
    PrepareApplication();
    settings = std::make_unique<test::TestSettings>();
    tdb = std::make_unique<test::TestDatabase>();
    // The viewer looks beside the test program, where no topics are: it names the topic
    // it was asked for, which is what these tests read.
    QVERIFY(!QFileInfo::exists(ProgramFolder() + QStringLiteral("Help")));
}

void HelpTopicsTest::cleanupTestCase()
{
    tdb.reset();
    settings.reset();
}

void HelpTopicsTest::init()
{
    answers = std::make_unique<ScriptedAnswerer>();
    scoped = std::make_unique<ScopedAnswerer>(*answers);
}

void HelpTopicsTest::cleanup()
{
    QVERIFY2(!ModalDriver::pending(), "an expected window never opened");
    scoped.reset();
    answers.reset();
}

QStringList HelpTopicsTest::shown() const
{
    QStringList out;
    for (const MessageRequest& r : answers->shown())
        out << r.text;
    return out;
}

void HelpTopicsTest::everyDeclaredContextHasItsTopic()
{
    const QMap<int, QString> contexts = declaredContexts();
    // The scan itself must see the windows known to declare contexts.
    for (int known : {0, 48, 75, 76, 77, 78, 79, 80, 81, 153, 157, 164})
        QVERIFY2(contexts.contains(known), qPrintable(QString::number(known)));
    const QDir help(sourceRoot().filePath(QStringLiteral("Help")));
    for (auto it = contexts.cbegin(); it != contexts.cend(); ++it) {
        const QString why = QStringLiteral("topic %1 of %2").arg(it.key()).arg(it.value());
        QFile page(help.filePath(QStringLiteral("%1.html").arg(it.key())));
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(why + QStringLiteral(" is missing")));
        const QString text = QString::fromUtf8(page.readAll());
        // A page names its window and says something about it.
        static const QRegularExpression title(QStringLiteral("<title>([^<]+)</title>"));
        static const QRegularExpression heading(QStringLiteral("<h2>([^<]+)</h2>"));
        QVERIFY2(title.match(text).hasMatch() && heading.match(text).hasMatch(), qPrintable(why));
        QVERIFY2(text.count(QStringLiteral("<li>")) >= 1, qPrintable(why));
    }
}

void HelpTopicsTest::f1OpensTheLoginTopic()
{
    TfmLoginDialog login;
    login.SetDatabaseName(QStringLiteral("FIRE"));
    login.show();
    QVERIFY(QTest::qWaitForWindowExposed(&login));
    // From a box inside the window: the key reaches the focused control first.
    auto* box = login.findChild<QWidget*>(QStringLiteral("edLoginName"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F1);
    QCOMPARE(shown(), QStringList{missingTopic(153)});
    QVERIFY(login.isVisible());
}

void HelpTopicsTest::f1OpensTheNetworkTypeTopic()
{
    TfmNetworkType dialog;
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(shown(), QStringList{missingTopic(157)});
}

void HelpTopicsTest::f1OpensTheCodeEditorTopic()
{
    ModalDriver::onNextModal([](QWidget* window) {
        QTest::keyClick(ModalDriver::child(window, QStringLiteral("edSearch")), Qt::Key_F1);
        ModalDriver::click(window, QStringLiteral("bbCancel"));
    });
    TCodeBrowser browser;
    browser.CodeTitle = QStringLiteral("HOSE TYPE");
    browser.ReadOnly = true;
    browser.Execute();
    QCOMPARE(shown(), QStringList{missingTopic(48)});
}

void HelpTopicsTest::f1OnTheTabsOpensTheCurrentPage()
{
    TfmMainAdministration w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* pc = w.findChild<QTabWidget*>(QStringLiteral("PC"));
    pc->setCurrentWidget(pc->findChild<QWidget*>(QStringLiteral("tsSystem")));
    QTest::keyClick(pc->tabBar(), Qt::Key_F1);
    // The menu entry changes the page without the page-change handler; help follows it.
    w.findChild<QAction*>(QStringLiteral("aiFireIncident"))->setEnabled(true);
    w.findChild<QAction*>(QStringLiteral("aiFireIncident"))->trigger();
    QTest::keyClick(pc->tabBar(), Qt::Key_F1);
    QCOMPARE(shown(), QStringList({missingTopic(81), missingTopic(75)}));
}

void HelpTopicsTest::windowWithoutContextIgnoresF1()
{
    // Every window of the program has its topic: a plain dialog stands in.
    QDialog box;
    auto* edit = new QLineEdit(&box);
    box.show();
    QTest::keyClick(edit, Qt::Key_F1);
    QTest::keyClick(&box, Qt::Key_F1);
    QVERIFY(shown().isEmpty());
    QVERIFY(box.isVisible());
}

void HelpTopicsTest::theListHoldsEveryForm()
{
    QStringList listed = test::formsInsideOtherWindows();
    for (const test::ProgramWindow& window : test::programWindows())
        listed << window.name.section(QLatin1Char(' '), 0, 0);
    const QStringList forms = test::formClasses(sourceRoot());
    QVERIFY(forms.size() > 30);
    for (const QString& form : forms)
        QVERIFY2(listed.contains(form), qPrintable(form + QStringLiteral(" is not listed")));
}

void HelpTopicsTest::f1OnEveryWindowFindsItsPage_data()
{
    test::programWindowRows();
}

void HelpTopicsTest::f1OnEveryWindowFindsItsPage()
{
    QFETCH(int, index);
    test::OpenedWindow opened = test::openShown(index);
    QWidget* window = opened.window.get();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(!ModalDriver::pending());
    const QDir help(sourceRoot().filePath(QStringLiteral("Help")));
    for (QWidget* target : helpTargets(window)) {
        bringForward(target);
        const QVariant own = target->property("helpContext");
        const qsizetype before = answers->shown().size();
        QTest::keyClick(target, Qt::Key_F1);
        const QStringList texts = shown().mid(before);
        const QString where = target->objectName();
        QVERIFY2(texts.size() == 1, qPrintable(where + QStringLiteral(": F1 opened no topic")));
        const int topic = namedTopic(texts.first());
        QVERIFY2(topic >= 0, qPrintable(where + QStringLiteral(": ") + texts.first()));
        if (own.isValid())
            QCOMPARE(topic, own.toInt());
        QVERIFY2(QFileInfo::exists(help.filePath(QStringLiteral("%1.html").arg(topic))),
                 qPrintable(where + QStringLiteral(": no page for topic %1").arg(topic)));
    }
}

FIRE_TEST_MAIN(HelpTopicsTest)
#include "tst_helptopics.moc"
