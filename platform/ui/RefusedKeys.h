#pragma once

#include <QObject>

class QLineEdit;

namespace fire {

// A key a box cannot take (it is at its column's width, or the key is no part of what the
// box holds) is refused audibly, never dropped without a word.
class RefusedKeys : public QObject {
    Q_OBJECT

public:
    // The box's watcher, made on first use; a child of the box.
    static RefusedKeys* watch(QLineEdit* box);

signals:
    // A key was refused (after the beep).
    void refused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit RefusedKeys(QLineEdit* box);
    bool refuses(const QString& typed) const;

    QLineEdit* box_;
};

} // namespace fire
