/*
 * Maps a help context number to an HTML file and shows it in a modal window, or a message when the
 * file is absent; the installed handler leads FireApplication's help calls to the same path.
 */
#include "core/hosts/HelpViewer.h"

#include "core/app/ProgramInfo.h"
#include "platform/ui/FireApplication.h"
#include "platform/ui/Messages.h"

#include <QDialog>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace fire {

QString HelpViewer::topicFile(int context)
{
    return ProgramFolder() + QStringLiteral("Help/%1.html").arg(context);
}

void HelpViewer::showTopic(int context, QWidget* parent)
{
    const QString file = topicFile(context);
    if (!QFile::exists(file)) {
        Messages::information(
            QStringLiteral("There is no help topic for this window (topic %1).").arg(context),
            QStringLiteral("Help"));
        return;
    }
    QDialog window(parent);
    window.setWindowTitle(QStringLiteral("Help"));
    window.resize(640, 480);
    // The browser and the layout belong to the window, which lives on the stack, so they go with
    // it once exec returns.
    auto* browser = new QTextBrowser(&window);
    browser->setObjectName(QStringLiteral("tbHelpTopic"));
    browser->setSource(QUrl::fromLocalFile(file));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(browser);
    window.exec();
}

void HelpViewer::installHelpKey()
{
    FireApplication::setHelpHandler(
        [](int context, QWidget* window) { showTopic(context, window); });
}

} // namespace fire
