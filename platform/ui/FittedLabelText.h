#pragma once

#include <QObject>
#include <QString>

class QLabel;

namespace fire {

// A text of any length in a word-wrapped label that never widens its window: a word wider
// than the label (a long path) keeps its start and end around an ellipsis, the whole text
// takes at most a few lines, and the label's tooltip holds it in full. Refitted whenever the
// label's width changes.
class FittedLabelText : public QObject {
public:
    explicit FittedLabelText(QLabel* label, int maxLines = 3);

    void setText(const QString& text);
    QString text() const { return text_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QLabel* label_;
    int maxLines_;
    QString text_;
};

} // namespace fire
