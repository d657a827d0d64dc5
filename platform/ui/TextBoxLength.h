#pragma once

#include <functional>
#include <QObject>

class QLineEdit;
class QTextDocument;
class QWidget;

namespace fire {

// A length limit for a text box, which unlike a line edit has none of its own: what is typed
// or pasted beyond the limit is cut from the end of the inserted text, so that what the box
// holds always fits its column. The size is measured as the box stores it (the plain text,
// or the HTML of a rich text). The limit is a child of the document. A box full to its
// column's width says so at the box when it takes no more, a line edit as a text box.
class TextBoxLength : public QObject {
    Q_OBJECT

public:
    using Measure = std::function<qsizetype()>;

    TextBoxLength(QTextDocument* document, Measure measure);

    // 0: no limit.
    int limit() const { return limit_; }
    void setLimit(int limit) { limit_ = limit; }
    // While suspended (the box shows a stored value) nothing is cut.
    void setSuspended(bool on) { suspended_ = on; }

    // The limit of a box's document; null when it has none.
    static TextBoxLength* of(const QTextDocument* document);

    // Tells at the box, by its name, that it holds no more than `limit` characters.
    static void tellFull(QWidget* box, int limit);
    // A line edit at its width tells so when a key it cannot take is typed.
    static void tellWhenFull(QLineEdit* box);
    // What tellFull shows.
    static QString fullText(const QWidget* box, int limit);

private:
    void cut(int position, int added);

    QTextDocument* document_;
    Measure measure_;
    int limit_ = 0;
    bool suspended_ = false;
    bool cutting_ = false;
};

} // namespace fire
