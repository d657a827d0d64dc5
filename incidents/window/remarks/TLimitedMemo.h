#pragma once

#include <QPlainTextEdit>

namespace fire {

// A memo that takes at most MaxLength typed or pasted characters (0: no limit). Text set by
// the program is taken whole. A double click is reported instead of selecting a word.
class TLimitedMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TLimitedMemo(QWidget* parent = nullptr);

    int maxLength() const { return maxLength_; }
    void setMaxLength(int length) { maxLength_ = length; }

signals:
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // How many characters may still be typed over the selection; -1 without a limit.
    qsizetype room() const;

    int maxLength_ = 0;
};

} // namespace fire
