#pragma once

#include "platform/spell/SpellChecker.h"

#include <memory>
#include <QDialog>

namespace Ui {
class TfmSpellCheck;
}

namespace fire {

// "Spelling": walks through the misspelt words of one text. For each the user replaces it
// (typed or from the suggestions), ignores it once or everywhere, or adds it to the custom
// dictionary; the window closes with OK after the last word, Cancel stops the check.
class TfmSpellCheck : public QDialog {
    Q_OBJECT

public:
    TfmSpellCheck(SpellChecker& checker, const QString& text, QWidget* parent = nullptr);
    ~TfmSpellCheck() override;

    // False when the text holds no misspelt word, so there is nothing to show.
    bool hasError() const { return error_.isValid(); }
    // The text with the user's changes so far.
    const QString& text() const { return text_; }

private:
    QString word() const;
    void showError();
    void moveOn(qsizetype from);

    void btnReplaceClick();
    void btnIgnoreClick();
    void btnIgnoreAllClick();
    void btnAddClick();

    std::unique_ptr<Ui::TfmSpellCheck> ui;
    SpellChecker& checker_;
    QString text_;
    SpellingError error_;
};

} // namespace fire
