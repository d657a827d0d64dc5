/*
 * Plays the user on the duty windows: finds child widgets by object name, sends them focus and
 * keys, and reads grids back through their models. Answering the locator is only prepared here, so
 * it must be set up before the click that opens the dialog, as that click does not return until
 * the dialog closes.
 */
#include "StationDutyDriving.h"

#include "platform/data/DataSet.h"
#include "platform/ui/BlankDate.h"
#include "platform/ui/DBGrid.h"
#include "tests/support/ModalDriver.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace fire::test {

void answerLocator(const LocatorInput& input, QWidget* opener, bool* openerVisible)
{
    // The input is captured by copy because callers pass temporaries. The opener and the flag are
    // bare pointers and must live until the dialog has been answered.
    ModalDriver::onNextModal([input, opener, openerVisible](QWidget* locator) {
        if (openerVisible)
            *openerVisible = opener->isVisible();
        BlankDate::show(
            qobject_cast<QDateEdit*>(ModalDriver::child(locator, QStringLiteral("dtpDutyDate"))),
            input.day);
        typeAndLeave(locator, "edFDID", input.fdid);
        typeAndLeave(locator, "edCompany", input.company);
        qobject_cast<QRadioButton*>(ModalDriver::child(locator, input.build
                                                                    ? QStringLiteral("rbBuild")
                                                                    : QStringLiteral("rbLocate")))
            ->setChecked(true);
        ModalDriver::click(locator, QStringLiteral("bbOK"));
    });
}

QLineEdit* lineEdit(QWidget* window, const char* name)
{
    return qobject_cast<QLineEdit*>(ModalDriver::child(window, QString::fromLatin1(name)));
}

void typeOver(QLineEdit* line, const QString& text)
{
    line->setFocus();
    line->selectAll();
    // keyClicks() with an empty text sends no key at all, so the selection is deleted with
    // Backspace instead.
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Backspace);
    else
        QTest::keyClicks(line, text);
}

void typeAndLeave(QWidget* window, const char* name, const QString& text)
{
    QLineEdit* line = lineEdit(window, name);
    typeOver(line, text);
    // The focus stays in the edit, so the signal is sent by hand to run what leaving it would.
    emit line->editingFinished();
}

DBGrid* grid(QWidget* window, const char* name)
{
    return qobject_cast<DBGrid*>(ModalDriver::child(window, QString::fromLatin1(name)));
}

QStringList column(QWidget* window, const char* gridName, int column)
{
    const QAbstractItemModel* model = grid(window, gridName)->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString().trimmed();
    return texts;
}

} // namespace fire::test
