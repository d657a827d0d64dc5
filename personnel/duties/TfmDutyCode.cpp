/*
 * Edits the duty codes in a grid over the wwtqDutyCodes data set of the module passed in, which is
 * opened on the first show and closed when the dialog ends. Changes gather as pending updates;
 * saveCodes writes them from Apply, OK or a move to another row, and reject drops what is still
 * unwritten. The saving_ flag keeps the row-change handler out while the dialog itself works on
 * the data set.
 */
#include "personnel/duties/TfmDutyCode.h"

#include "core/hosts/HelpViewer.h"
#include "personnel/duties/TdmStationDuties.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmDutyCode.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QStyle>

namespace fire {

namespace {

constexpr int dutyCodeHelp = 127;

} // namespace

TfmDutyCode::TfmDutyCode(TdmStationDuties& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), ui(std::make_unique<Ui::TfmDutyCode>()),
      dsDutyCodes(&dm.wwtqDutyCodes)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->sbAdd->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    ui->sbDelete->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    connect(ui->sbAdd, &QToolButton::clicked, this,
            [this] { RunUserAction([this] { sbAddClick(); }); });
    connect(ui->sbDelete, &QToolButton::clicked, this,
            [this] { RunUserAction([this] { sbDeleteClick(); }); });
    connect(ui->bbOK, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { bbOKClick(); }); });
    connect(ui->bbApply, &QPushButton::clicked, this,
            [this] { RunUserAction([this] { saveCodes(); }); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &TfmDutyCode::reject);
    connect(ui->bbHelp, &QPushButton::clicked, this,
            [this] { HelpViewer::showTopic(dutyCodeHelp, this); });
    connect(ui->dbgDutyCodes, &QAbstractItemView::doubleClicked, this,
            [this] { RunUserAction([this] { bbOKClick(); }); });
    // Moving to another row writes what was changed on the row left (a row just started
    // is still being inserted and waits for its values).
    connect(&dm_.wwtqDutyCodes, &DataSet::scrolled, this, [this] {
        const DataSet& codes = dm_.wwtqDutyCodes;
        // saveCodes, sbDeleteClick, reject and closeData hold saving_ during their work, so a
        // scroll they cause does not start a save of its own.
        if (isVisible() && !saving_ && !codes.isEditing() && codes.updatesPending())
            RunUserAction([this] { saveCodes(); });
    });
}

TfmDutyCode::~TfmDutyCode() = default;

void TfmDutyCode::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] {
        if (!dm_.tqDailyDuties.isOpen())
            dm_.tqDailyDuties.open();
        if (!dm_.wwtqDutyCodes.isOpen())
            dm_.wwtqDutyCodes.open();
        ui->dbgDutyCodes->setDataSource(&dsDutyCodes,
                                        {QStringLiteral("DUTY_CODE"), QStringLiteral("DESCRIPTION"),
                                         QStringLiteral("DUE_DATE"), QStringLiteral("FREQUENCY")});
        // Widths are counted in characters plus 8 pixels: with an average character of 7 pixels
        // the code column gets 11 * 7 + 8 = 85 and the description 47 * 7 + 8 = 337.
        const int character = fontMetrics().averageCharWidth();
        const int widths[] = {11, 47, 16, 10};
        for (int column = 0; column < 4; ++column)
            ui->dbgDutyCodes->setColumnWidth(column, widths[column] * character + 8);
    });
}

void TfmDutyCode::sbAddClick()
{
    DataSet& codes = dm_.wwtqDutyCodes;
    // The row being edited is posted before append starts a new one.
    if (codes.isEditing())
        codes.post();
    codes.append();
    ui->dbgDutyCodes->setFocus();
}

void TfmDutyCode::sbDeleteClick()
{
    DataSet& codes = dm_.wwtqDutyCodes;
    if (!onRow(codes))
        return;
    // The deletion is written by the next OK, Apply or change of row.
    saving_ = true;
    codes.remove();
    saving_ = false;
}

void TfmDutyCode::saveCodes()
{
    // Text in an open cell editor is not in the data set yet; without this step the last cell
    // typed would be missing from the save.
    ui->dbgDutyCodes->commitEditor();
    DataSet& codes = dm_.wwtqDutyCodes;
    if (!codes.isOpen())
        return;
    saving_ = true;
    try {
        if (codes.isEditing())
            codes.post();
        if (codes.updatesPending()) {
            // If applyUpdates throws, neither commit nor commitUpdates is reached, so changes that
            // failed to reach the database are not marked as written.
            Transaction transaction(dm_.wwtqDutyCodes.database());
            codes.applyUpdates();
            transaction.commit();
            codes.commitUpdates();
        }
    } catch (...) {
        // Without this reset a failed save would leave the row-change handler switched off.
        saving_ = false;
        throw;
    }
    saving_ = false;
}

void TfmDutyCode::bbOKClick()
{
    ui->dbgDutyCodes->commitEditor();
    const DataSet& codes = dm_.wwtqDutyCodes;
    // Taken before closeData, which closes the data set the code is read from. If saveCodes
    // throws, closeData and accept are skipped and the window stays open.
    SelectedCode = onRow(codes) ? trimmedText(codes, "DUTY_CODE") : QString();
    saveCodes();
    closeData();
    accept();
}

void TfmDutyCode::reject()
{
    DataSet& codes = dm_.wwtqDutyCodes;
    if (codes.isOpen()) {
        saving_ = true;
        // The open edit is cancelled first, then the posted but unwritten changes; codes already
        // written by Apply or a row change stay in the database.
        if (codes.isEditing())
            codes.cancel();
        if (codes.updatesPending())
            codes.cancelUpdates();
        saving_ = false;
    }
    closeData();
    QDialog::reject();
}

void TfmDutyCode::closeData()
{
    ui->dbgDutyCodes->setDataSource(nullptr);
    saving_ = true;
    dm_.tqDailyDuties.close();
    dm_.wwtqDutyCodes.close();
    saving_ = false;
}

} // namespace fire
