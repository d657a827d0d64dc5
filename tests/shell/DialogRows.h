// The rows a sweep adds through a window's own add buttons and their dialogs, as a user adds
// them: a digit typed into each box of the dialog and OK pressed.
#pragma once

#include "EditableBoxes.h"
#include "platform/ui/AcceptButtons.h"
#include "tests/support/ModalDriver.h"

#include <functional>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

namespace fire::test {

// The buttons of a window that add a row through a dialog of their own, as their names say
// (sbInsert, bbAdd, btnAddPhone, InsertBtn...), enabled, in the order of the form.
inline QList<QAbstractButton*> addButtons(QWidget* window)
{
    static const QRegularExpression names(
        QStringLiteral("^((sb|bb|btn|bt|pb|tb)(insert|add(?!ress)|new(?!search))|insert)"),
        QRegularExpression::CaseInsensitiveOption);
    QList<QAbstractButton*> found;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->window() == window && button->isEnabled() &&
            names.match(button->objectName()).hasMatch())
            found << button;
    return found;
}

// Every dataset the window shows, by its bound controls and its grids.
inline QSet<DataSet*> shownDataSets(QWidget* window)
{
    QSet<DataSet*> found;
    for (FieldLink* link : window->findChildren<FieldLink*>())
        if (DataSet* rows = link->dataSet())
            found.insert(rows);
    for (DBGrid* grid : window->findChildren<DBGrid*>())
        if (grid->dataSource() && grid->dataSource()->dataSet())
            found.insert(grid->dataSource()->dataSet());
    return found;
}

inline bool holdsPostedRows(const QSet<DataSet*>& dataSets)
{
    for (const DataSet* rows : dataSets)
        if (rows->isOpen() && rows->updatesPending())
            return true;
    return false;
}

// What a row's dialog needs before its OK takes the row, where a digit in each box is not
// enough (a department picked from a list), by the dialog's class.
inline const QHash<QString, std::function<void(QWidget*)>>& rowDialogFills()
{
    static const QHash<QString, std::function<void(QWidget*)>> fills{
        {QStringLiteral("fire::TfmEditAid"),
         [](QWidget* dialog) {
             auto* fdid = dialog->findChild<QComboBox*>(QStringLiteral("cbFDID"));
             if (fdid && fdid->count() > 0) {
                 fdid->setCurrentIndex(0);
                 emit fdid->activated(0);
             }
             ModalDriver::type(dialog, QStringLiteral("edState"), QStringLiteral("SC"));
             ModalDriver::type(dialog, QStringLiteral("edIncidentNo"), QStringLiteral("77"));
         }},
    };
    return fills;
}

// Answers the dialogs a press of `button` opens, as a user adding a row does: in the first,
// a digit typed into each box (or what rowDialogFills declares) and OK pressed (Cancel when OK is
// refused or there is none); any dialog that one opens in turn is cancelled. True when the first
// dialog was OK'd and went.
inline bool okTheDialogOf(QAbstractButton* button)
{
    QWidget* window = button->window();
    bool opened = false;
    bool accepted = false;
    QSet<QWidget*> seen;
    QTimer answering;
    answering.setInterval(20);
    QObject::connect(&answering, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == window || seen.contains(modal))
            return;
        seen.insert(modal);
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (opened || !dialog) {
            dialog ? dialog->reject() : (void)modal->close();
            return;
        }
        opened = true;
        if (const auto fill =
                rowDialogFills().find(QString::fromLatin1(dialog->metaObject()->className()));
            fill != rowDialogFills().end()) {
            fill.value()(dialog);
        } else {
            for (LineEditLink* link : editableBoxes(dialog)) {
                auto* edit = static_cast<QLineEdit*>(link->control());
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("7"));
            }
        }
        for (QAbstractButton* ok : dialog->findChildren<QAbstractButton*>())
            if (ok->window() == dialog && ok->isVisible() && ok->isEnabled() &&
                AcceptButtons::isAcceptButton(ok)) {
                ok->click();
                break;
            }
        accepted = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
        if (dialog->isVisible())
            dialog->reject();
    });
    answering.start();
    try {
        button->click();
    } catch (const std::exception& e) {
        // As the program's application object shows it: the press ends there.
        qWarning("%s: %s", qPrintable(button->objectName()), e.what());
    }
    // A dialog opened without a loop of its own is answered too.
    (void)QTest::qWaitFor(
        [&] {
            QWidget* modal = QApplication::activeModalWidget();
            return !modal || modal == window;
        },
        2000);
    answering.stop();
    return opened && accepted;
}

// Lists whose rows their opener saves: a row OK'd in the list's dialog stays in the opener's
// cache however the list closes, and the opener's OK writes it.
inline const QHash<QString, QString>& listsOfTheirOpenersRows()
{
    static const QHash<QString, QString> lists{
        {QStringLiteral("TfmArsonRemarksSearch"), QStringLiteral("the arson window saves them")},
        {QStringLiteral("TfmArsonJuvenileSearch"), QStringLiteral("the arson window saves them")},
    };
    return lists;
}

} // namespace fire::test
