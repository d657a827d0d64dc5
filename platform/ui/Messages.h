#pragma once

#include <exception>
#include <QList>
#include <QMessageBox>
#include <QQueue>
#include <QString>

namespace fire {

// Plain: a box without an icon.
enum class MessageKind { Information, Warning, Error, Confirmation, Plain };

// One message box as it is put to the user.
struct MessageRequest {
    MessageKind kind = MessageKind::Information;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Answers message boxes in place of the user; while one is installed no box is shown.
class MessageAnswerer {
public:
    virtual ~MessageAnswerer() = default;
    virtual QMessageBox::StandardButton answer(const MessageRequest& request) = 0;
};

// Every message box of the program goes through here. Texts are shown exactly as given,
// as plain text; an empty caption means the application's display name.
class Messages {
public:
    using Button = QMessageBox::StandardButton;

    static Button show(MessageKind kind, const QString& caption, const QString& text,
                       QMessageBox::StandardButtons buttons,
                       Button defaultButton = QMessageBox::NoButton);

    static void information(const QString& text, const QString& caption = {});
    static void warning(const QString& text, const QString& caption = {});
    static void error(const QString& text, const QString& caption = {});
    // Yes or No.
    static Button confirm(const QString& text, const QString& caption = {},
                          Button defaultButton = QMessageBox::Yes);
    // Yes, No or Cancel.
    static Button yesNoCancel(const QString& text, const QString& caption = {},
                              Button defaultButton = QMessageBox::Yes);

    // The application's error box for an exception that ended a user's action.
    static void showException(const std::exception& exception);

    // Installs an answerer (nullptr: real boxes again) and returns the one it replaces.
    static MessageAnswerer* setAnswerer(MessageAnswerer* answerer);
    static MessageAnswerer* answerer();
    // Answers the boxes put while no answerer is installed, in place of a real box (nullptr:
    // real boxes); returns the one it replaces. Test programs install one that fails the
    // running test on a box it did not expect.
    static MessageAnswerer* setFallbackAnswerer(MessageAnswerer* answerer);
};

// Records every box and answers with the queued buttons in order; with the queue empty it
// answers with the box's default button, or Ok when it has none.
class ScriptedAnswerer : public MessageAnswerer {
public:
    void queue(QMessageBox::StandardButton answer) { answers_.enqueue(answer); }
    qsizetype pendingAnswers() const { return answers_.size(); }

    const QList<MessageRequest>& shown() const { return shown_; }
    void clear();

    QMessageBox::StandardButton answer(const MessageRequest& request) override;

private:
    QList<MessageRequest> shown_;
    QQueue<QMessageBox::StandardButton> answers_;
};

// Installs an answerer for the lifetime of the guard, then puts back the previous one.
class ScopedAnswerer {
public:
    explicit ScopedAnswerer(MessageAnswerer& answerer) : previous_(Messages::setAnswerer(&answerer))
    {
    }
    ~ScopedAnswerer() { Messages::setAnswerer(previous_); }
    ScopedAnswerer(const ScopedAnswerer&) = delete;
    ScopedAnswerer& operator=(const ScopedAnswerer&) = delete;

private:
    MessageAnswerer* previous_;
};

} // namespace fire
