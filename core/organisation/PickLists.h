#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>

class QAbstractButton;
class QListWidget;

namespace fire {

// Two lists of an assignment: what is not assigned on the left, what is on the right, and
// the buttons that move one entry (">" "<", also a double click) or all of them (">>" "<<").
// Each entry carries its key, so two entries of one name stay apart.
class PickLists : public QObject {
    Q_OBJECT

public:
    PickLists(QListWidget* left, QListWidget* right, QAbstractButton* oneRight,
              QAbstractButton* allRight, QAbstractButton* oneLeft, QAbstractButton* allLeft,
              QObject* parent);

    void add(const QString& name, const QVariant& key, bool assigned);
    // The keys of the right list, in its order.
    QVariantList assignedKeys() const;

    void moveRight();
    void moveAllRight();
    void moveLeft();
    void moveAllLeft();

private:
    void move(QListWidget* from, QListWidget* to, bool all);
    void enableButtons();

    QListWidget* left_;
    QListWidget* right_;
    QAbstractButton* oneRight_;
    QAbstractButton* allRight_;
    QAbstractButton* oneLeft_;
    QAbstractButton* allLeft_;
};

} // namespace fire
