#pragma once

#include <QObject>
#include <QStringList>

class QAbstractButton;
class QListWidget;

namespace fire {

// The two lists of the daily duties: the codes not chosen on the left, the chosen ones on
// the right, both sorted by description and each item carrying its code, so two codes of
// one description stay apart. ">" "<" move the selected items (also a double click or a
// drag onto the other list), ">>" "<<" all of them.
class DutyCodeLists : public QObject {
    Q_OBJECT

public:
    DutyCodeLists(QListWidget* left, QListWidget* right, QAbstractButton* oneRight,
                  QAbstractButton* allRight, QAbstractButton* oneLeft, QAbstractButton* allLeft,
                  QObject* parent);

    void clear();
    void add(const QString& description, const QString& code, bool chosen);
    // The codes of the right list, in its order.
    QStringList chosenCodes() const;

    void moveRight();
    void moveAllRight();
    void moveLeft();
    void moveAllLeft();
    void enableButtons();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void move(QListWidget* from, QListWidget* to, bool all);

    QListWidget* left_;
    QListWidget* right_;
    QAbstractButton* oneRight_;
    QAbstractButton* allRight_;
    QAbstractButton* oneLeft_;
    QAbstractButton* allLeft_;
};

} // namespace fire
