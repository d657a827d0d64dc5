/*
 * Answers two nested modal windows and then the picker's own grid. Steps runs once for the picker
 * and once for its search form; markAndSelect follows from a timer.
 */
#include "tests/support/PersonnelPicks.h"

#include "tests/support/ModalDriver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTimer>

namespace fire::test {

namespace {

void markAndSelect(const QStringList& personnelNos)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() ||
            window->windowTitle() != QStringLiteral("Select Personnel Members"))
            continue;
        // Column 0 holds the personnel number. Select without Clear keeps the rows marked before,
        // so several members can be chosen.
        auto* grid =
            qobject_cast<QAbstractItemView*>(ModalDriver::child(window, QStringLiteral("DBGrid1")));
        const QAbstractItemModel* model = grid->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (personnelNos.contains(model->index(row, 0).data().toString()))
                grid->selectionModel()->select(model->index(row, 0), QItemSelectionModel::Select |
                                                                         QItemSelectionModel::Rows);
        ModalDriver::click(window, QStringLiteral("SelectBtn"));
        return;
    }
}

struct Steps {
    QStringList personnelNos;
    void operator()(QWidget* window) const
    {
        // The picker opens first and asks for its criteria in a window of its own.
        if (window->windowTitle() != QStringLiteral("Personnel Search Form")) {
            // Arming again from inside the picker leaves the picker out and waits for the search
            // form.
            ModalDriver::onNextModal(*this);
            return;
        }
        ModalDriver::click(window, QStringLiteral("bbOK"));
        // The picker was already open, so the driver would not act on it again; the zero timer
        // lets this action return first and the picker is then found by its caption.
        QTimer::singleShot(0, [nos = personnelNos] { markAndSelect(nos); });
    }
};

} // namespace

void pickPersonnel(const QString& personnelNo)
{
    pickPersonnel(QStringList{personnelNo});
}

void pickPersonnel(const QStringList& personnelNos)
{
    ModalDriver::onNextModal(Steps{personnelNos});
}

} // namespace fire::test
