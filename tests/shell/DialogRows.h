// The rows a sweep adds through a window's own add buttons and their dialogs, as a user adds
// them: a digit typed into each box of the dialog and OK pressed.
#pragma once

#include "EditableBoxes.h"
#include "platform/ui/AcceptButtons.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"

#include <functional>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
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

// Types the digit into each box of the window a user may change, as a user does.
inline void typeIntoEveryBox(QWidget* window, const QString& digit)
{
    for (LineEditLink* link : editableBoxes(window)) {
        auto* edit = static_cast<QLineEdit*>(link->control());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, digit);
    }
}

// What a press that opens a dialog came to.
struct DialogAnswer {
    bool opened = false;   // a dialog opened
    bool accepted = false; // its OK took it and it went
    QString raised;        // what the press raised (as the application object shows it)
    QStringList texts;     // what the dialogs it answered said (labels, text boxes)
};

// What a dialog says: the texts of its labels and text boxes.
inline QStringList textsOf(QWidget* dialog)
{
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    for (QPlainTextEdit* box : dialog->findChildren<QPlainTextEdit*>())
        texts << box->toPlainText();
    for (QTextEdit* box : dialog->findChildren<QTextEdit*>())
        texts << box->toPlainText();
    texts.removeAll(QString());
    return texts;
}

// The window's OK (the button that takes what it shows and closes it), visible and enabled.
inline QAbstractButton* acceptButton(QWidget* window)
{
    for (QAbstractButton* ok : window->findChildren<QAbstractButton*>())
        if (ok->window() == window && ok->isVisible() && ok->isEnabled() &&
            AcceptButtons::isAcceptButton(ok))
            return ok;
    return nullptr;
}

// Answers the dialogs `press` opens over the window: the first is filled (fill), beforeOk
// run, and its OK pressed (Cancel when OK is refused or there is none); any dialog that one
// opens in turn is cancelled.
inline DialogAnswer answerTheDialogOf(QWidget* window, const std::function<void()>& press,
                                      const std::function<void(QDialog*)>& fill,
                                      const std::function<void()>& beforeOk = {})
{
    DialogAnswer answer;
    QSet<QWidget*> seen;
    QTimer answering;
    answering.setInterval(20);
    QObject::connect(&answering, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == window || seen.contains(modal))
            return;
        seen.insert(modal);
        answer.texts << textsOf(modal);
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (answer.opened || !dialog) {
            dialog ? dialog->reject() : (void)modal->close();
            return;
        }
        answer.opened = true;
        fill(dialog);
        if (beforeOk)
            beforeOk();
        if (QAbstractButton* ok = acceptButton(dialog))
            ok->click();
        answer.accepted = !dialog->isVisible() && dialog->result() == QDialog::Accepted;
        if (dialog->isVisible())
            dialog->reject();
        // A dialog whose every way out saves what is pending, and whose save was refused,
        // is left by its Cancel, or else closed.
        static const QRegularExpression cancels(QStringLiteral("cancel"),
                                                QRegularExpression::CaseInsensitiveOption);
        for (QAbstractButton* cancel : dialog->findChildren<QAbstractButton*>())
            if (dialog->isVisible() && cancel->window() == dialog && cancel->isVisible() &&
                cancel->isEnabled() && cancels.match(cancel->objectName()).hasMatch())
                cancel->click();
        if (dialog->isVisible())
            dialog->QDialog::done(QDialog::Rejected);
    });
    answering.start();
    try {
        press();
    } catch (const std::exception& e) {
        // As the program's application object shows it: the press ends there.
        answer.raised = QString::fromUtf8(e.what());
    }
    // A dialog opened without a loop of its own is answered too.
    (void)QTest::qWaitFor(
        [&] {
            QWidget* modal = QApplication::activeModalWidget();
            return !modal || modal == window;
        },
        2000);
    answering.stop();
    return answer;
}

// Answers the dialogs a press of `button` opens, as a user adding a row does: in the first,
// a digit typed into each box (or what rowDialogFills declares) and OK pressed (Cancel when OK is
// refused or there is none); any dialog that one opens in turn is cancelled. True when the first
// dialog was OK'd and went.
inline bool okTheDialogOf(QAbstractButton* button)
{
    const DialogAnswer answer = answerTheDialogOf(
        button->window(), [button] { button->click(); },
        [](QDialog* dialog) {
            if (const auto fill =
                    rowDialogFills().find(QString::fromLatin1(dialog->metaObject()->className()));
                fill != rowDialogFills().end())
                fill.value()(dialog);
            else
                typeIntoEveryBox(dialog, QStringLiteral("7"));
        });
    if (!answer.raised.isEmpty())
        qWarning("%s: %s", qPrintable(button->objectName()), qPrintable(answer.raised));
    return answer.opened && answer.accepted;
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

// The window's own button that writes what is typed and leaves it open (Apply, Save, Post).
inline QAbstractButton* keepingSaveButton(QWidget* window)
{
    static const QRegularExpression names(
        QStringLiteral("^(sb|bb|btn|bt|pb|tb)?(apply|save|post)$"),
        QRegularExpression::CaseInsensitiveOption);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->window() == window && button->isVisible() && button->isEnabled() &&
            names.match(button->objectName()).hasMatch())
            return button;
    return nullptr;
}

// Presses the window's Apply (Save, Post) with every dialog it opens cancelled; what the
// press came to (nothing opened nor raised where the window has none).
inline DialogAnswer applyTheWindow(QWidget* window)
{
    QAbstractButton* save = keepingSaveButton(window);
    if (!save)
        return {};
    return answerTheDialogOf(
        window, [save] { save->click(); }, [](QDialog* dialog) { dialog->reject(); });
}

// Clicks the first row of each list the window (or dialog) shows holding rows, as a user
// picks a row; whether one was clicked.
inline bool clickFirstRows(QWidget* window)
{
    bool clicked = false;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (view->window() != window || !view->isVisible() || !view->model() ||
            view->model()->rowCount(view->rootIndex()) == 0 ||
            qobject_cast<QComboBox*>(view->parentWidget()))
            continue;
        auto* table = qobject_cast<QTableView*>(view);
        int column = 0;
        while (table && column < view->model()->columnCount(view->rootIndex()) - 1 &&
               table->isColumnHidden(column))
            ++column;
        const QModelIndex first = view->model()->index(0, column, view->rootIndex());
        view->scrollTo(first);
        view->setFocus();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(first).center());
        clicked = true;
    }
    return clicked;
}

// The window's buttons that look a stored record up (bbFind, sbtZipCodeLookup, btnSearch...).
inline QList<QAbstractButton*> findButtons(QWidget* window)
{
    static const QRegularExpression names(QStringLiteral("(find|lookup|search|locate)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QList<QAbstractButton*> found;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->window() == window && button->isVisible() && button->isEnabled() &&
            names.match(button->objectName()).hasMatch())
            found << button;
    return found;
}

// Makes a stored row current in the window as a user does: the first row of each list it
// shows clicked, else its lookup pressed and the first row its dialog lists taken with OK.
// Whether a row was picked.
inline bool pickAStoredRow(QWidget* window)
{
    if (clickFirstRows(window))
        return true;
    for (QAbstractButton* find : findButtons(window)) {
        const DialogAnswer answer = answerTheDialogOf(
            window, [find] { find->click(); },
            [](QDialog* dialog) { (void)clickFirstRows(dialog); });
        if (answer.accepted)
            return true;
    }
    return false;
}

// The database's tables (those named) with their number of rows, as the other workstation
// reads them.
inline QMap<QString, int> rowCounts(Database& other, QStringList tables = {})
{
    if (tables.isEmpty())
        tables = rowsAsText(
            other, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                  "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
    // Counted a few dozen tables a statement: over a server each statement is a round trip.
    QMap<QString, int> counts;
    for (qsizetype first = 0; first < tables.size(); first += 50) {
        QStringList counted;
        for (const QString& table : tables.mid(first, 50))
            counted << QStringLiteral("SELECT '%1', COUNT(*) FROM %1").arg(table);
        for (const QString& row : rowsAsText(other, counted.join(QStringLiteral(" UNION ALL "))))
            counts.insert(row.section(QLatin1Char('|'), 0, 0),
                          row.section(QLatin1Char('|'), 1).toInt());
    }
    return counts;
}

inline QStringList grownTables(const QMap<QString, int>& before, const QMap<QString, int>& after)
{
    QStringList grown;
    for (auto table = after.begin(); table != after.end(); ++table)
        if (table.value() > before.value(table.key()))
            grown << table.key();
    return grown;
}

// Each row of the tables by its key and its record version, sorted, as the other workstation
// reads them: a row changed (even to what it held), deleted or added shows. A table without a
// primary key names its rows by their short columns.
inline QStringList rowsOf(Database& other, const QStringList& tables)
{
    static QHash<QString, QString> keys;
    QStringList named;
    for (const QString& table : tables) {
        if (!keys.contains(table)) {
            QStringList columns = rowsAsText(
                other,
                QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                               "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                               "WHERE C.RDB$RELATION_NAME = :R AND C.RDB$CONSTRAINT_TYPE = "
                               "'PRIMARY KEY' ORDER BY S.RDB$FIELD_POSITION"),
                {{QStringLiteral("R"), table}});
            if (columns.isEmpty())
                columns = rowsAsText(
                    other,
                    QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                                   "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                   "WHERE RF.RDB$RELATION_NAME = :R AND F.RDB$FIELD_TYPE <> 261 "
                                   "AND COALESCE(F.RDB$CHARACTER_LENGTH, 0) <= 100 ORDER BY "
                                   "RF.RDB$FIELD_POSITION"),
                    {{QStringLiteral("R"), table}});
            QStringList cells;
            for (const QString& column : columns)
                cells << QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(100)), '-')").arg(column);
            keys.insert(table, cells.join(QStringLiteral(" || '|' || ")));
        }
        named << QStringLiteral("SELECT '%1:' || %2 || '@' || RDB$RECORD_VERSION FROM %1")
                     .arg(table, keys.value(table));
    }
    // A few dozen tables a statement: over a server each statement is a round trip.
    QStringList rows;
    for (qsizetype first = 0; first < named.size(); first += 50)
        rows << rowsAsText(other, named.mid(first, 50).join(QStringLiteral(" UNION ALL ")));
    rows.sort();
    return rows;
}

} // namespace fire::test
