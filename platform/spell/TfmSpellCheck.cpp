/*
 * Steps the user through the misspelt words of one text, holding a working copy and the place of
 * the current error. The constructor finds the first error and showError displays it; the button
 * handlers change the text or the checker and then call moveOn, which searches onward and accepts
 * the dialog when nothing is left. The checker is the caller's, so it must outlive the window, and
 * words ignored or added stay so after Cancel.
 */
#include "platform/spell/TfmSpellCheck.h"

#include "platform/ui/Messages.h"
#include "ui_TfmSpellCheck.h"

#include <exception>
#include <QTextCursor>

namespace fire {

TfmSpellCheck::TfmSpellCheck(SpellChecker& checker, const QString& text, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmSpellCheck>()), checker_(checker), text_(text)
{
    ui->setupUi(this);
    connect(ui->btnReplace, &QPushButton::clicked, this, &TfmSpellCheck::btnReplaceClick);
    connect(ui->btnIgnore, &QPushButton::clicked, this, &TfmSpellCheck::btnIgnoreClick);
    connect(ui->btnIgnoreAll, &QPushButton::clicked, this, &TfmSpellCheck::btnIgnoreAllClick);
    connect(ui->btnAdd, &QPushButton::clicked, this, &TfmSpellCheck::btnAddClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->lbSuggestions, &QListWidget::currentTextChanged, this,
            [this](const QString& suggestion) {
                // Clearing the list can report an empty current text, which must not wipe the
                // replacement field.
                if (!suggestion.isEmpty())
                    ui->edChangeTo->setText(suggestion);
            });
    connect(ui->edChangeTo, &QLineEdit::textChanged, this, [this](const QString& replacement) {
        ui->btnReplace->setEnabled(!replacement.isEmpty());
    });

    error_ = checker_.nextError(text_, 0);
    if (error_.isValid())
        showError();
}

TfmSpellCheck::~TfmSpellCheck() = default;

QString TfmSpellCheck::word() const
{
    return text_.mid(error_.start, error_.length);
}

void TfmSpellCheck::showError()
{
    const QString misspelt = word();
    ui->edNotInDictionary->setText(misspelt);
    ui->mmText->setPlainText(text_);
    QTextCursor cursor(ui->mmText->document());
    cursor.setPosition(static_cast<int>(error_.start));
    cursor.setPosition(static_cast<int>(error_.start + error_.length), QTextCursor::KeepAnchor);
    ui->mmText->setTextCursor(cursor);
    ui->mmText->ensureCursorVisible();

    const QStringList suggestions = checker_.suggestions(misspelt);
    ui->lbSuggestions->clear();
    ui->lbSuggestions->addItems(suggestions);
    if (!suggestions.isEmpty())
        ui->lbSuggestions->setCurrentRow(0);
    ui->edChangeTo->setText(suggestions.isEmpty() ? misspelt : suggestions.first());
    ui->edChangeTo->setFocus();
}

// from must lie past the word just handled, otherwise the same error could come up again.
void TfmSpellCheck::moveOn(qsizetype from)
{
    error_ = checker_.nextError(text_, from);
    if (error_.isValid())
        showError();
    else
        accept();
}

void TfmSpellCheck::btnReplaceClick()
{
    const QString replacement = ui->edChangeTo->text();
    if (replacement.isEmpty())
        return;
    text_.replace(error_.start, error_.length, replacement);
    // The search resumes behind the inserted text, so the replacement itself is not checked: "the"
    // put in at 4 resumes at 7.
    moveOn(error_.start + replacement.size());
}

void TfmSpellCheck::btnIgnoreClick()
{
    moveOn(error_.start + error_.length);
}

void TfmSpellCheck::btnIgnoreAllClick()
{
    // word() reads error_, so it has to run before moveOn replaces it.
    checker_.ignoreAll(word());
    moveOn(error_.start + error_.length);
}

void TfmSpellCheck::btnAddClick()
{
    try {
        checker_.addWord(word());
    } catch (const std::exception& e) {
        Messages::error(QString::fromUtf8(e.what()));
        // The same error stays current, so the user can pick another button.
        return;
    }
    moveOn(error_.start + error_.length);
}

} // namespace fire
