/*
 * Collects search criteria one entry at a time, turns them into a query and lists the matching
 * courses. Open hands in the form type and the previous search and has to run before the dialog is
 * shown, because the first show counts the courses and restores the last selection type from them.
 * Add moves the entry of the current type into criteria_, Select runs the statement built from
 * criteria_, and a double click on the grid stores the course and closes the dialog. Afterwards
 * the caller reads the outcome through the accessors.
 */
#include "personnel/training/TfmNewTrainingSearchDlg.h"

#include "core/app/TdmMain.h"
#include "core/app/TUserPref.h"
#include "core/personnelpicker/TPersonnelBrowser.h"
#include "personnel/training/TdmFireTraining.h"
#include "personnel/training/TrainingSearchStatement.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/BlankDate.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserAction.h"
#include "ui_TfmNewTrainingSearchDlg.h"

#include <QDate>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QShowEvent>

namespace fire {

namespace {

using SearchKind = TrainingSearchCriteria::Kind;

// A date picker left blank means today.
QDate searchDay(QDateEdit* picker)
{
    const QDate day = BlankDate::read(picker);
    return day.isValid() ? day : QDate::currentDate();
}

// With nothing chosen the result is an invalid QVariant, which AddClick takes as no entry.
// Otherwise it is the code kept as item data, not the description the user sees.
QVariant chosenCode(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
}

} // namespace

TfmNewTrainingSearchDlg::TfmNewTrainingSearchDlg(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmNewTrainingSearchDlg>()),
      result_({{QStringLiteral("COURSEID"), QStringLiteral("ID")},
               {QStringLiteral("COURSEDATETIME"), QStringLiteral("Date/Time")},
               {QStringLiteral("SHIFT"), QStringLiteral("Shift")},
               {QStringLiteral("LOCATATION_DESCRIPTION"), QStringLiteral("Location")},
               {QStringLiteral("CATEGORY_DESCRIPTION"), QStringLiteral("Category")},
               {QStringLiteral("TYPE_DESCRIPTION"), QStringLiteral("Type")},
               {QStringLiteral("SUBJECT"), QStringLiteral("Subject")},
               {QStringLiteral("CLASSDRILL_DESCRIPTION"), QStringLiteral("Class/Drill")},
               {QStringLiteral("OLD_COURSEID"), QStringLiteral("Old Courseid")}})
{
    ui->setupUi(this);
    result_.setPageSize(10);
    ui->dbgSearch->setModel(&result_);
    for (QDateEdit* picker : {ui->dtpBeginDate, ui->dtpEndDate})
        BlankDate::prepare(picker);
    // Select stays disabled until selectionTypeChanged has run once, which happens during the
    // first show.
    ui->bbSelect->setEnabled(false);
    defaultFdid_ = TUserPref().DefaultFDID();

    connect(ui->lbSelectionType, &QListWidget::currentRowChanged, this,
            [this](int row) { RunUserAction([&] { selectionTypeChanged(row); }); });
    connect(ui->bbAdd, &QPushButton::clicked, this, [this] { RunUserAction([&] { AddClick(); }); });
    connect(ui->bbSelect, &QPushButton::clicked, this,
            [this] { RunUserAction([&] { SelectClick(); }); });
    connect(ui->bbClear, &QPushButton::clicked, this,
            [this] { RunUserAction([&] { ClearClick(); }); });
    connect(ui->bbClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->sbPersonnel, &QToolButton::clicked, this,
            [this] { RunUserAction([&] { PersonnelPickClick(); }); });
    connect(ui->dbgSearch, &QTableView::doubleClicked, this,
            [this] { RunUserAction([&] { SearchDblClick(); }); });
}

TfmNewTrainingSearchDlg::~TfmNewTrainingSearchDlg() = default;

// Only stores the values; the preview and the list position are set from them in showEvent. The
// criteria are copied, so entries added here do not reach the caller's object until it reads
// Criteria().
void TfmNewTrainingSearchDlg::Open(const QString& formType,
                                   const TrainingSearchCriteria& lastSearch, int lastBtnPos)
{
    formType_ = formType;
    criteria_ = lastSearch;
    lastBtnPos_ = lastBtnPos;
    setWindowTitle(TrainingSearchStatement::Caption(formType_));
}

// A list without a current row counts as row 0, so the result can be cast to a search kind without
// a further check for -1.
int TfmNewTrainingSearchDlg::SelectionType() const
{
    const int row = ui->lbSelectionType->currentRow();
    return row < 0 ? 0 : row;
}

void TfmNewTrainingSearchDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([&] {
        Query count(fireDatabase, TrainingSearchStatement::Count());
        count.open();
        courseCount_ = count.field(0).asInteger();
        showPreview();
        // A remembered position outside 0 to KindCount - 1 falls back to the first type: -1 gives
        // 0, and so does KindCount itself.
        const int position =
            lastBtnPos_ >= 0 && lastBtnPos_ < TrainingSearchCriteria::KindCount ? lastBtnPos_ : 0;
        ui->lbSelectionType->setCurrentRow(position);
        // Qt emits currentRowChanged only when the row really changes, so a list already standing
        // on this row would leave its page and codes unprepared. When the signal did fire, this
        // second call does no harm, since fillCodes skips a combo that has items.
        selectionTypeChanged(position);
    });
}

void TfmNewTrainingSearchDlg::hideEvent(QHideEvent* event)
{
    // Taken while the list still has its row, so a later show that counts as a first one returns
    // to the type used last.
    lastBtnPos_ = SelectionType();
    QDialog::hideEvent(event);
}

// Fills a combo from a two-column query: column 0 is the code kept as item data, column 1 the text
// shown. The order of the columns in the SQL therefore matters. A combo that has items is left as
// it is, so each list is read when its type is first chosen; one that came back empty is queried
// again the next time.
void TfmNewTrainingSearchDlg::fillCodes(QComboBox* combo, const QString& sql,
                                        const QVariantMap& params)
{
    if (combo->count() > 0)
        return;
    Query codes(fireDatabase, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        codes.paramByName(it.key()).setValue(it.value());
    codes.open();
    for (codes.first(); !codes.eof(); codes.next())
        combo->addItem(codes.field(1).asString(), codes.field(0).asString().trimmed());
    // Qt selects the first item added to an empty combo. Without this reset, Add would take that
    // code although the user chose nothing.
    combo->setCurrentIndex(-1);
}

// One index serves as the list row, the page of pcEntries, the SearchKind value and the position
// in the entries array below. All four must keep the same order, so a new kind has to be put in
// the same place in each.
void TfmNewTrainingSearchDlg::selectionTypeChanged(int index)
{
    const int kind = index < 0 ? 0 : index;
    ui->pcEntries->setCurrentIndex(kind);
    const auto codesOf = [](const char* view) {
        return QStringLiteral("SELECT CODE, DESCRIPTION FROM %1 ORDER BY DESCRIPTION")
            .arg(QLatin1String(view));
    };
    switch (static_cast<SearchKind>(kind)) {
    case SearchKind::TrainingType: {
        // An empty result means the form type excludes nothing and the full list is offered.
        // Otherwise the one excluded code is bound as a parameter and left out of the combo.
        const QString excluded = TrainingSearchStatement::ExcludedType(formType_);
        if (excluded.isEmpty())
            fillCodes(ui->cbType, QStringLiteral("SELECT CODE, DESCRIPTION FROM FIRECODESTYPE "
                                                 "Firecodestype ORDER BY DESCRIPTION"));
        else
            fillCodes(ui->cbType,
                      QStringLiteral("SELECT CODE, DESCRIPTION FROM FIRECODESTYPE Firecodestype "
                                     "WHERE CODE <> :EXCLUDED ORDER BY DESCRIPTION"),
                      {{QStringLiteral("EXCLUDED"), excluded}});
        break;
    }
    case SearchKind::TrainingCategory:
        fillCodes(ui->cbCategory, codesOf("FIRECODESCATEGORY"));
        break;
    case SearchKind::Location:
        fillCodes(ui->cbLocation, codesOf("FIRECODESLOCATION"));
        break;
    case SearchKind::Subject:
        fillCodes(ui->cbSubject, codesOf("FIRECODESSUBJECT"));
        break;
    case SearchKind::Company:
        fillCodes(ui->cbCompany, QStringLiteral("SELECT COMPANYID,NAME FROM COMPANY"));
        break;
    default:
        break;
    }
    // The control that takes the focus for each kind, indexed without a bounds check: row 5 goes
    // to edOldCourseId, row 9 to edPersonnelNo. The list must not have more rows than this array
    // has entries.
    QWidget* const entries[] = {ui->dtpBeginDate, ui->cbShift,       ui->cbType,    ui->cbCategory,
                                ui->cbLocation,   ui->edOldCourseId, ui->cbCompany, ui->edTrainer,
                                ui->cbSubject,    ui->edPersonnelNo};
    entries[kind]->setFocus();
    ui->bbSelect->setEnabled(true);
}

// Resolves the typed personnel number to a PERSONNEL.ID, since the search works with the key and
// not with the number. It returns false and leaves the entry untouched when the box is empty or
// nobody has the number; only the second case shows a message.
bool TfmNewTrainingSearchDlg::personnelEntry(TrainingSearchCriteria::Entry& entry)
{
    const QString number = ui->edPersonnelNo->text().trimmed();
    if (number.isEmpty())
        return false;
    // The person the picker chose is kept by key: the number alone may name someone else,
    // or nobody, in the user's own department.
    if (pickedPersonnelId_ != 0 && number == pickedPersonnelNo_) {
        entry.value = pickedPersonnelId_;
        return true;
    }
    // Reached when nobody was picked or the number was edited after the pick. It is then looked up
    // in the user's default department only.
    Query person(fireDatabase, QStringLiteral("SELECT ID FROM PERSONNEL WHERE FDID=:FDID AND "
                                              "PERSONNELNO=:PERSONNELNO"));
    person.paramByName(QStringLiteral("FDID")).setValue(defaultFdid_);
    person.paramByName(QStringLiteral("PERSONNELNO")).setValue(number);
    person.open();
    if (person.isEmpty()) {
        Messages::information(QStringLiteral("Employee ") + number +
                              QStringLiteral(" was not found"));
        return false;
    }
    entry.value = person.field(0).asInteger();
    return true;
}

// Each case reads its control, empties it for the next entry and names the control to focus; the
// common end adds the entry. The control is emptied even when the entry is refused, so the user
// starts again from a blank field.
void TfmNewTrainingSearchDlg::AddClick()
{
    const auto kind = static_cast<SearchKind>(SelectionType());
    TrainingSearchCriteria::Entry entry;
    QWidget* focus = nullptr;
    switch (kind) {
    case SearchKind::CourseDate:
        // Blank pickers give today, so this kind has a value even with nothing entered: two blank
        // pickers add the range from today to today. With only the end filled in, the range starts
        // today.
        entry.value = searchDay(ui->dtpBeginDate);
        entry.until = searchDay(ui->dtpEndDate);
        for (QDateEdit* picker : {ui->dtpBeginDate, ui->dtpEndDate})
            BlankDate::show(picker, QDate());
        focus = ui->dtpBeginDate;
        break;
    case SearchKind::Shift:
        entry.value = ui->cbShift->currentText().trimmed();
        ui->cbShift->setCurrentIndex(-1);
        // The shift is read as text and may have been typed without matching an item. In that case
        // the index is already -1 and setting it again leaves the typed text standing, so the text
        // is cleared separately.
        ui->cbShift->setEditText(QString());
        focus = ui->cbShift;
        break;
    case SearchKind::TrainingType:
    case SearchKind::TrainingCategory:
    case SearchKind::Location:
    case SearchKind::Company:
    case SearchKind::Subject: {
        QComboBox* combo = kind == SearchKind::TrainingType       ? ui->cbType
                           : kind == SearchKind::TrainingCategory ? ui->cbCategory
                           : kind == SearchKind::Location         ? ui->cbLocation
                           : kind == SearchKind::Company          ? ui->cbCompany
                                                                  : ui->cbSubject;
        entry.value = chosenCode(combo);
        combo->setCurrentIndex(-1);
        focus = combo;
        break;
    }
    case SearchKind::OldCourseId:
        entry.value = ui->edOldCourseId->text().trimmed();
        ui->edOldCourseId->clear();
        focus = ui->edOldCourseId;
        break;
    case SearchKind::OutsideTrainer:
        entry.value = ui->edTrainer->text().trimmed();
        ui->edTrainer->clear();
        focus = ui->edTrainer;
        break;
    case SearchKind::PersonnelNumber:
        if (!personnelEntry(entry))
            entry.value = QVariant();
        ui->edPersonnelNo->clear();
        // The pick is good for one entry only. If the same number is typed again later, it is
        // looked up in the default department like any other.
        pickedPersonnelId_ = 0;
        pickedPersonnelNo_.clear();
        focus = ui->edPersonnelNo;
        break;
    default:
        return;
    }
    // Stops both forms of nothing entered: the invalid value from an unselected combo or a failed
    // personnel lookup, and the empty string from a blank text field.
    const bool filled = entry.value.isValid() && !entry.value.toString().isEmpty();
    if (filled && criteria_.add(kind, entry))
        showPreview();
    if (focus)
        focus->setFocus();
}

void TfmNewTrainingSearchDlg::showPreview()
{
    ui->mmSQL->setPlainText(TrainingSearchStatement::Preview(criteria_));
}

void TfmNewTrainingSearchDlg::SelectClick()
{
    // Built afresh from criteria_ and the form type. The text in mmSQL is for display only and is
    // not read back, so changing the preview does not change the search.
    const TrainingSearchStatement statement = TrainingSearchStatement::Build(criteria_, formType_);
    result_.open(Database::byName(fireDatabase), statement.sql, statement.params);
    ui->dbgSearch->setEnabled(true);
    // This is the number of all courses, counted at the first show, and not the number of rows the
    // search found.
    ui->sbStatus->showMessage(QStringLiteral("The total number of Training Records is : ") +
                              QString::number(courseCount_));
}

// Clears the criteria and the preview but not the grid, which keeps its last result until Select
// runs again.
void TfmNewTrainingSearchDlg::ClearClick()
{
    criteria_.clear();
    ui->mmSQL->setPlainText(TrainingSearchStatement::ClearedPreview(formType_));
    ui->sbStatus->clearMessage();
}

// Lets the user pick a person and puts the number in the entry field without adding it; Add is
// still needed. The search result is closed while the browser is up and reopened afterwards,
// whether or not someone was picked.
void TfmNewTrainingSearchDlg::PersonnelPickClick()
{
    const bool wasOpen = result_.isOpen();
    result_.close();
    TPersonnelBrowser browser;
    browser.DataBaseName = fireDatabase;
    if (browser.Execute() && !browser.Selected.isEmpty()) {
        const int id = browser.Selected.first().toInt();
        Query number(fireDatabase,
                     QStringLiteral("SELECT PERSONNELNO FROM PERSONNEL WHERE ID=:ID;"));
        number.paramByName(QStringLiteral("ID")).setValue(id);
        number.open();
        if (!number.isEmpty()) {
            // Key and number are stored together, because personnelEntry uses the key only while
            // the field still shows this very number.
            pickedPersonnelId_ = id;
            pickedPersonnelNo_ = number.field(0).asString().trimmed();
            ui->edPersonnelNo->setText(pickedPersonnelNo_);
        }
    }
    // Reopening runs a full Select, so criteria added since the last Select take effect here too.
    if (wasOpen)
        SelectClick();
}

// Ends the dialog with the course of the topmost selected row. Without a selected row it is
// accepted all the same with chosen_ at 0, so the caller has to test ChosenCourse() and not just
// the dialog result.
void TfmNewTrainingSearchDlg::SearchDblClick()
{
    process_ = QStringLiteral("V");
    chosen_ = 0;
    // The order of selectedRows() is not guaranteed, so the lowest row is sought: for rows 4 and
    // 2, first goes from -1 to 4 and then to 2.
    int first = -1;
    if (QItemSelectionModel* selection = ui->dbgSearch->selectionModel())
        for (const QModelIndex& index : selection->selectedRows())
            if (first < 0 || index.row() < first)
                first = index.row();
    if (first >= 0) {
        chosen_ = result_.value(first, QStringLiteral("COURSEID")).toInt();
        // The pointer can be null, since the module exists only while a training window or the
        // search runs. The choice then still counts, but no audit row is written.
        TdmFireTraining* dm = dmFireTraining;
        if (dm)
            dm->AuditTrailStampCourse(chosen_, QStringLiteral("View/Edit Training Record"),
                                      CurrentUserID());
    }
    accept();
}

} // namespace fire
