/*
 * Puts each message as one request to whoever is to answer it: the installed answerer first, then
 * the fallback, and a real message box when there is neither. The convenience calls differ only in
 * kind, buttons and default, and all end in show(). The two answerers are plain pointers shared by
 * the whole program, and their setters hand back the previous one so that a caller can restore it.
 */
#include "platform/ui/Messages.h"

#include "platform/ui/FireApplication.h"

#include <cstdio>
#include <QApplication>

namespace fire {

namespace {

// Neither pointer owns its answerer, so an answerer has to outlive the time it is installed.
MessageAnswerer* installedAnswerer = nullptr;
MessageAnswerer* fallbackAnswerer = nullptr;

QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    case MessageKind::Plain:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton defaultAnswer(const MessageRequest& request)
{
    return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
}

QMessageBox::StandardButton showBox(const MessageRequest& request)
{
    // Without a widget application (a console tool) a box cannot be built; the text goes to
    // the error output instead.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(request.caption),
                     qUtf8Printable(request.text));
        // Nobody is waited for here: a confirm() in a console tool returns Yes unless its caller
        // gave another default.
        return defaultAnswer(request);
    }
    // The active window becomes the parent, so the box stays in front of it; with no active window
    // the box has no parent.
    QMessageBox box(iconFor(request.kind), request.caption, request.text, request.buttons,
                    QApplication::activeWindow());
    // Qt would otherwise guess the format, and a text holding "<b>" could lose it as markup.
    box.setTextFormat(Qt::PlainText);
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    // exec() blocks until the box is answered; as only standard buttons are added, its result is
    // one of their values.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

Messages::Button Messages::show(MessageKind kind, const QString& caption, const QString& text,
                                QMessageBox::StandardButtons buttons, Button defaultButton)
{
    MessageRequest request;
    request.kind = kind;
    // The caption is settled before anyone answers, so an answerer sees the title the user would
    // see.
    request.caption = caption.isEmpty() ? FireApplication::title() : caption;
    request.text = text;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    if (installedAnswerer)
        return installedAnswerer->answer(request);
    if (fallbackAnswerer)
        return fallbackAnswerer->answer(request);
    return showBox(request);
}

void Messages::information(const QString& text, const QString& caption)
{
    show(MessageKind::Information, caption, text, QMessageBox::Ok);
}

void Messages::warning(const QString& text, const QString& caption)
{
    show(MessageKind::Warning, caption, text, QMessageBox::Ok);
}

void Messages::error(const QString& text, const QString& caption)
{
    show(MessageKind::Error, caption, text, QMessageBox::Ok);
}

Messages::Button Messages::confirm(const QString& text, const QString& caption,
                                   Button defaultButton)
{
    return show(MessageKind::Confirmation, caption, text, QMessageBox::Yes | QMessageBox::No,
                defaultButton);
}

Messages::Button Messages::yesNoCancel(const QString& text, const QString& caption,
                                       Button defaultButton)
{
    return show(MessageKind::Confirmation, caption, text,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, defaultButton);
}

void Messages::showException(const std::exception& exception)
{
    // The exception's text is read as UTF-8, and the caption is left empty to get the
    // application's title.
    error(QString::fromUtf8(exception.what()));
}

MessageAnswerer* Messages::setAnswerer(MessageAnswerer* answerer)
{
    MessageAnswerer* previous = installedAnswerer;
    installedAnswerer = answerer;
    return previous;
}

MessageAnswerer* Messages::answerer()
{
    return installedAnswerer;
}

MessageAnswerer* Messages::setFallbackAnswerer(MessageAnswerer* answerer)
{
    MessageAnswerer* previous = fallbackAnswerer;
    fallbackAnswerer = answerer;
    return previous;
}

void ScriptedAnswerer::clear()
{
    // Answers still queued are dropped along with the record, so none carries over to a later box.
    shown_.clear();
    answers_.clear();
}

QMessageBox::StandardButton ScriptedAnswerer::answer(const MessageRequest& request)
{
    // The request is recorded before it is answered, whichever way the answer comes. With only No
    // queued, a first box gets No and a second gets its own default.
    shown_.append(request);
    return answers_.isEmpty() ? defaultAnswer(request) : answers_.dequeue();
}

} // namespace fire
