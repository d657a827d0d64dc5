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

    // Both lists sort their entries by name and let the user mark several: ">" and "<" move
    // the marked ones, after which the entry at the first marked place is marked; dragging
    // marked entries onto the other list moves them too.
    void chooseSeveral();

    void clear();
    void add(const QString& name, const QVariant& key, bool assigned);
    // The keys of the right list, in its order.
    QVariantList assignedKeys() const;

    void moveRight();
    void moveAllRight();
    void moveLeft();
    void moveAllLeft();
    void enableButtons();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void move(QListWidget* from, QListWidget* to, bool all);
    void moveMarked(QListWidget* from, QListWidget* to, bool all);

    QListWidget* left_;
    QListWidget* right_;
    QAbstractButton* oneRight_;
    QAbstractButton* allRight_;
    QAbstractButton* oneLeft_;
    QAbstractButton* allLeft_;
    bool several_ = false;
};

} // namespace fire
