#pragma once

#include <functional>
#include <QObject>

class QTextDocument;

namespace fire {

// A length limit for a text box, which unlike a line edit has none of its own: what is typed
// or pasted beyond the limit is cut from the end of the inserted text, so that what the box
// holds always fits its column. The size is measured as the box stores it (the plain text,
// or the HTML of a rich text). The limit is a child of the document.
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

private:
    void cut(int position, int added);

    QTextDocument* document_;
    Measure measure_;
    int limit_ = 0;
    bool suspended_ = false;
    bool cutting_ = false;
};

} // namespace fire
