#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

namespace fire {

// The required entries of a window, in the order they are checked. Their labels show blue;
// check() stops at the first empty one: its label turns red, its tab pages come forward,
// it takes the focus and a message names it.
class RequiredFields {
public:
    // message: the text shown when the control is empty; empty for
    // "<caption> is a required field.".
    void add(QWidget* label, QWidget* control, const QString& caption, const QString& message = {});

    // Every registered label blue.
    void markRequired();
    // True when no control is empty. A bound control is judged by its field's value (after
    // writing what was typed), any other by its text.
    bool check();

    static bool isEmpty(QWidget* control);
    // A label in the colour of its state (blue required, red missing).
    static void paintLabel(QWidget* label, const QColor& color);
    // Brings forward every tab page holding the control.
    static void showPagesHolding(QWidget* control);
    static QString defaultMessage(const QString& caption);

private:
    struct Entry {
        QPointer<QWidget> label;
        QPointer<QWidget> control;
        QString caption;
        QString message;
    };

    std::vector<Entry> entries_;
};

} // namespace fire
