/*
 * Drives the real search dialog through its own widgets and times what a user waits for. Four
 * searches run in turn, and for each the steps are Select, then Down through the rows found, then
 * Delete as far as its question. Each later step works on the grid the one before it left, so the
 * order matters. Beside the times, a step carries the SQL for the engine to be timed on: the
 * search statement for Select, the keyed reads of the current row for the other two.
 */
#include "bench/SearchDialogTimings.h"

#include "bench/AttachmentFetches.h"
#include "bench/EngineFigures.h"
#include "bench/KeyedReads.h"
#include "bench/Timings.h"
#include "incidents/search/TfmNewIncidentSearchDlg.h"
#include "platform/data/Database.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TypedDateReader.h"

#include <cstdio>
#include <functional>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <stdexcept>

namespace fire::bench {

namespace {

// The dialog's selection types, in the order of its list.
enum SearchType { Location = 1, Dates = 2, IncidentNumber = 4, Department = 5 };

// Down is pressed this many times the runs of Select and Delete.
constexpr int pressesPerRun = 4;

// Answers the delete's question No, noting how long after the press it came.
class QuestionClock : public MessageAnswerer {
public:
    QElapsedTimer clock;
    // Negative means that no question has come since the last reset.
    double askedMs = -1;
    QString text;

    QMessageBox::StandardButton answer(const MessageRequest& request) override
    {
        // The time is taken before anything else, so copying the text does not count. Answering No
        // lets the next run ask about the same row.
        askedMs = Timings::elapsedMs(clock);
        text = request.text;
        return QMessageBox::No;
    }
};

// Finds a widget by its object name and type. A missing one throws here with its name, rather than
// failing later on a null pointer.
template <class W> W* child(QWidget* dialog, const char* name)
{
    auto* widget = dialog->findChild<W*>(QString::fromLatin1(name));
    if (!widget)
        throw std::runtime_error(std::string("the search dialog has no ") + name);
    return widget;
}

} // namespace

std::vector<SearchDialogTimings::Step>
SearchDialogTimings::run(const IncidentSearchCriteria& values, int runs)
{
    Database& db = Database::byName(fireDatabase);
    AttachmentFetches fetches(db);
    const KeyedReads keyed(db, KeyedReads::Follow::Cascading);
    QuestionClock question;
    // Declared before the dialog, so the question and its answerer are still there when the dialog
    // is destroyed.
    const ScopedAnswerer scoped(question);

    TfmNewIncidentSearchDlg dialog;
    dialog.Open(QStringLiteral("I"), {}, Location, 0);
    dialog.show();
    QApplication::processEvents();
    auto* grid = child<QTableView>(&dialog, "dbgIncidents");
    auto* selectionType = child<QComboBox>(&dialog, "cbSelectionType");
    auto* select = child<QPushButton>(&dialog, "bbSelect");
    auto* remove = child<QPushButton>(&dialog, "bbDelete");
    auto* clear = child<QToolButton>(&dialog, "sbClear");
    // A repaint draws at once, while an update would wait for the event loop and fall outside the
    // measured time.
    const auto painted = [&] {
        grid->viewport()->repaint();
        dialog.repaint();
    };

    // An empty list gives an empty string here, not a failure.
    const QString number = values.incidentNumbers.value(0);
    const QString street = values.streets.value(0);
    const QString fdid = values.departments.value(0);
    struct Search {
        QString name;
        int type;
        std::function<void()> fill;
    };
    const std::vector<Search> searches{
        {QStringLiteral("number ") + number, IncidentNumber,
         [&] {
             child<QLineEdit>(&dialog, "edIncidentNo")->setText(number);
             child<QPushButton>(&dialog, "btnAddIncidentNo")->click();
         }},
        {QStringLiteral("street ") + street, Location,
         [&] {
             child<QLineEdit>(&dialog, "edStreet")->setText(street);
             child<QPushButton>(&dialog, "btnAddStreet")->click();
         }},
        {QStringLiteral("department ") + fdid, Department,
         [&] {
             auto* departments = child<QComboBox>(&dialog, "dblcFDID");
             departments->setCurrentIndex(departments->findData(fdid));
             child<QPushButton>(&dialog, "btnAddFDID")->click();
         }},
        {QStringLiteral("month ") + values.beginDate.toString(QStringLiteral("yyyy-MM")), Dates,
         [&] {
             TypedDateReader::on(child<QDateEdit>(&dialog, "dtpBeginDate"))->show(values.beginDate);
             TypedDateReader::on(child<QDateEdit>(&dialog, "dtpEndDate"))->show(values.endDate);
             child<QPushButton>(&dialog, "btnAddDates")->click();
         }},
    };

    // Builds the reads for whichever row is current when it is called. It queries the database
    // itself, so it is called only after a step's runs are over.
    const auto currentKey = [&] {
        const int row = grid->currentIndex().row();
        const auto value = [&](const char* column) {
            return dialog.Result().value(row, QString::fromLatin1(column));
        };
        return keyed.batched(QStringLiteral("FIRE_INCIDENT_MASTER"),
                             {{QStringLiteral("INCIDENTNO"), value("INCIDENTNO")},
                              {QStringLiteral("EXPOSURE"), value("EXPOSURE")},
                              {QStringLiteral("FDID"), value("FDID")}});
    };

    std::vector<Step> steps;
    for (const Search& search : searches) {
        // Each search starts from Clear, then sets its type, then adds its value; the runs of
        // Select that follow repeat that one search.
        clear->click();
        selectionType->setCurrentIndex(search.type);
        search.fill();

        StepClock selecting(fetches);
        for (int i = 0; i < runs; ++i)
            selecting.add([&] {
                return Timings::measure([&] {
                    select->click();
                    painted();
                });
            });
        Step selected =
            selecting.step(search.name + QStringLiteral(": Select, first page shown"), 100);
        // Taken from the dialog once the criteria are in, with the parameters written into the
        // text as literals.
        const IncidentSearchStatement statement = dialog.Statement();
        selected.engineStatements = {
            EngineFigures::withLiterals(statement.runnable(), statement.params)};
        selected.engineRows = 20;
        steps.push_back(selected);
        const int rows = dialog.Result().rowCount();
        // Down and Delete need a row to work on, so an empty result ends the whole run.
        if (rows == 0)
            throw std::runtime_error(qPrintable(search.name + QStringLiteral(" found nothing")));

        grid->setFocus();
        StepClock moving(fetches);
        // Stops at the last row, where a press would move nothing. With 5 runs there are up to 20
        // presses, but 8 rows starting from the first allow only 7.
        for (int i = 0; i < runs * pressesPerRun && grid->currentIndex().row() + 1 < rows; ++i)
            moving.add([&] {
                return Timings::measure([&] {
                    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                    // The event is handled before this call returns, so the move to the next row
                    // falls inside the measured time.
                    QApplication::sendEvent(grid, &down);
                    painted();
                });
            });
        // A single row leaves nothing to press Down for, and the step is then left out.
        if (moving.count() > 0) {
            Step moved = moving.step(search.name + QStringLiteral(": Down, row made current"), 20);
            moved.engineStatements = currentKey();
            steps.push_back(moved);
        }

        StepClock deleting(fetches);
        for (int i = 0; i < runs; ++i)
            deleting.add([&] {
                // Reset on each run, so that a time left from the run before cannot pass for this
                // one.
                question.askedMs = -1;
                question.clock.start();
                remove->click();
                // Another message, such as an error, would also set the time, so the text is
                // compared as well.
                if (question.askedMs < 0 ||
                    question.text != TfmNewIncidentSearchDlg::DeleteQuestion)
                    throw std::runtime_error(qPrintable(
                        QStringLiteral("Delete did not ask its question: ") +
                        (question.askedMs < 0 ? QStringLiteral("nothing asked") : question.text)));
                // The time is the one noted when the question came, not when the click returned,
                // so what the dialog does after the answer is not counted.
                return question.askedMs;
            });
        Step asked = deleting.step(search.name + QStringLiteral(": Delete, to its question"), 100);
        // These reads follow the cascading keys only, so they cover the rows that deleting this
        // incident would take with it.
        asked.engineStatements = currentKey();
        steps.push_back(asked);
    }
    dialog.close();
    return steps;
}

} // namespace fire::bench
