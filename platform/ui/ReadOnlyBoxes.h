#pragma once

#include <QObject>

class QLineEdit;

namespace fire {

// A box that takes no typing looks so: a read-only line edit (a lookup's or a computed value,
// one a picker or the program fills) is painted in the button face, as a locked control is
// (a colour its window gave it stays), and says where its value comes from as its tooltip: the one
// its window gives it, else the box a lookup follows, else that the program fills it. Typed into
// again, it is white again. Watches the whole application, so a new window needs nothing of its
// own.
class ReadOnlyBoxes : public QObject {
    Q_OBJECT

public:
    // From now on, for every window. Calling it again changes nothing.
    static void install();

    // The box is painted as one that takes no typing, in the button face or its window's
    // own colour: not in the white of a box that does.
    static bool looksReadOnly(const QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReadOnlyBoxes() = default;
    static void show(QLineEdit* box);
};

} // namespace fire
