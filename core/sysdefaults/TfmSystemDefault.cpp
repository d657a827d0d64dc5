/*
 * Runs a settings dialog whose values come from several stores: a database row bound to two boxes,
 * a preference list, an ini file and a reporting state. The first show fills the boxes, and each
 * activation asks the data module to edit the row. OK posts the row and writes the preferences,
 * logo and folders in one guarded action, closing the dialog only if that succeeds. OK and Cancel
 * both end in done, which releases the data. The reporting state and the utilities act at once
 * from their own buttons, so Cancel does not take them back.
 */
#include "core/sysdefaults/TfmSystemDefault.h"
#include "platform/ui/UserAction.h"

#include "core/app/Access.h"
#include "core/app/ProgramInfo.h"
#include "core/app/TdmMain.h"
#include "core/hosts/CompanionProgram.h"
#include "core/hosts/ReportsSettings.h"
#include "core/organisation/TFDIDForm.h"
#include "core/sysdefaults/TfmDirectoryListing.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/os/IniFile.h"
#include "platform/report/ReportsIni.h"
#include "platform/text/ColorText.h"
#include "platform/ui/Binder.h"
#include "platform/ui/ControlCaption.h"
#include "platform/ui/LeaveRefusal.h"
#include "platform/ui/Messages.h"
#include "platform/ui/NumberKeys.h"
#include "platform/ui/UpperCaseInput.h"
#include "ui_TfmSystemDefault.h"

#include <exception>
#include <QColorDialog>
#include <QShowEvent>

namespace fire {

namespace {

constexpr int departmentLength = 5;

// Only an explicit Yes gives true. No is the default button, so a stray Enter leaves the data as
// it is.
bool askWarning(const QString& text)
{
    return Messages::show(MessageKind::Warning, QString(), text, QMessageBox::Yes | QMessageBox::No,
                          QMessageBox::No) == QMessageBox::Yes;
}

QString notFound(const QString& incidentNo)
{
    return QStringLiteral("Incident Number %1 was not found.").arg(incidentNo);
}

} // namespace

TfmSystemDefault::TfmSystemDefault(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmSystemDefault>())
{
    ui->setupUi(this);
    // The default picker, which a caller may replace once the dialog is constructed. An invalid
    // initial colour, as from an empty box, opens the colour dialog on white.
    PickColor = [](QWidget* owner, const QColor& initial) {
        return QColorDialog::getColor(initial.isValid() ? initial : QColor(Qt::white), owner);
    };
    Binder::bind(ui->dbSystemId, &dm.dsSystem, QStringLiteral("SYSTEM_ID"));
    Binder::bind(ui->dbeDefaultInicidentNumber, &dm.dsSystem, QStringLiteral("INCIDENTNO"));
    for (QLineEdit* number :
         {ui->dbeDefaultInicidentNumber, ui->edIncidentNo, ui->edOldNumber, ui->edNewNumber})
        NumberKeys::keep(number, NumberKeys::Rule::digits());
    UpperCaseInput::keep(ui->ebDefState);
    ui->ebDefState->installEventFilter(this);

    connect(ui->bbOK, &QPushButton::clicked, this, [this]() { bbOKClick(); });
    connect(ui->bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, [this]() { PageChange(); });
    connect(ui->SpeedButton1, &QToolButton::clicked, this, [this]() { SpeedButton1Click(); });
    connect(ui->sbtReportLocation, &QToolButton::clicked, this,
            [this]() { chooseFolder(ui->edReportLocation); });
    connect(ui->sbtPDFLocation, &QToolButton::clicked, this,
            [this]() { chooseFolder(ui->edPDFLocation); });
    // Both set this installation's own folders, whatever the machine's word size.
    const auto installationFolder = [this](QLineEdit* box, const char* folder) {
        box->setText(ReportsIni::join(ProgramFolder(), QString::fromLatin1(folder)));
    };
    // These handlers copy installationFolder, a local that ends with the constructor; captured by
    // reference it would be gone by the time a button is clicked.
    connect(ui->sbWin32Defaults, &QToolButton::clicked, this,
            [=, this]() { installationFolder(ui->edReportLocation, "Reports"); });
    connect(ui->sbWin64Defaults, &QToolButton::clicked, this,
            [=, this]() { installationFolder(ui->edReportLocation, "Reports"); });
    connect(ui->sbWin32DefaultsPDF, &QToolButton::clicked, this,
            [=, this]() { installationFolder(ui->edPDFLocation, "Pdf"); });
    connect(ui->sbWin64DefaultsPDF, &QToolButton::clicked, this,
            [=, this]() { installationFolder(ui->edPDFLocation, "Pdf"); });
    connect(ui->sbFDID, &QToolButton::clicked, this, [this]() { sbFDIDClick(); });
    // Refused as soon as it is left; its picker still picks one.
    LeaveRefusal::watch(ui->ebFDID, [this] {
        // If the lookup fails, refusal keeps its empty text and the box is not refused on that
        // account.
        QString refusal;
        RunUserAction([&] { refusal = DefaultFDIDRefusal(); });
        return refusal;
    });
    connect(ui->edBackColor, &QLineEdit::textChanged, this, [this]() { paintRequiredFields(); });
    // The code box and the description list follow each other without looping: textEdited fires
    // for typing but not for setText, and activated fires for a user's choice but not for
    // setCurrentIndex. With textChanged or currentIndexChanged here, each handler would set off
    // the other.
    connect(ui->dbebInspCodeSet, &QLineEdit::textEdited, this,
            [this](const QString& code) { codeTyped(code); });
    connect(ui->dblcbInspCodeSetDescript, &QComboBox::activated, this,
            [this](int index) { descriptionChosen(index); });
    connect(ui->bbDefState, &QPushButton::clicked, this, [this]() { bbDefStateClick(); });
    connect(ui->SpeedButton2, &QToolButton::clicked, this, [this]() { SpeedButton2Click(); });
    connect(ui->edNewNumber, &QLineEdit::textChanged, this,
            [this]() { ui->bbChange->setEnabled(true); });
    connect(ui->bbChange, &QPushButton::clicked, this, [this]() { bbChangeClick(); });
    connect(ui->BitBtn3, &QPushButton::clicked, this, [this]() { BitBtn3Click(); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, [this]() { BitBtn1Click(); });
    connect(ui->BitBtn2, &QPushButton::clicked, this, [this]() { BitBtn2Click(); });
}

// Members such as dm are destroyed before the QDialog base deletes the child widgets, so for a
// while the boxes exist without their data. Cutting their connections to this dialog keeps a late
// signal from reaching it in that gap.
TfmSystemDefault::~TfmSystemDefault()
{
    // The bound boxes outlive the data module while the window is torn down.
    ui->dbSystemId->disconnect(this);
    ui->dbeDefaultInicidentNumber->disconnect(this);
}

void TfmSystemDefault::done(int result)
{
    // Whatever the way out, an unsaved edit of the settings row is dropped.
    dm.DropSystem();
    dm.tqInspCodeSet.close();
    dm.CloseStateRows();
    QDialog::done(result);
}

void TfmSystemDefault::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The boxes are filled on the first show alone; showing the same dialog object again keeps
    // what they hold.
    if (!FirstShown(event, shown_))
        return;
    RunUserAction([this] {
        FormShow();
        // A modal window is active as it is shown; later activations come as events.
        FormActivate();
    });
}

bool TfmSystemDefault::event(QEvent* event)
{
    // The shown_ test holds back an activation that arrives before the first show, which would
    // otherwise run FormActivate ahead of FormShow.
    if (event->type() == QEvent::WindowActivate && shown_ && isVisible())
        RunUserAction([this] { FormActivate(); });
    return QDialog::event(event);
}

bool TfmSystemDefault::eventFilter(QObject* watched, QEvent* event)
{
    // Clicking or entering the state box is enough to enable its Save button, even with the text
    // unchanged. The event still goes on to the box.
    if (watched == ui->ebDefState &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn))
        ui->bbDefState->setEnabled(true);
    return QDialog::eventFilter(watched, event);
}

void TfmSystemDefault::FormShow()
{
    const ReportsSettings reports(QString::fromLatin1(applicationName));
    ui->edReportLocation->setText(reports.folder(ReportsIni::reportFolderSection()));
    ui->edPDFLocation->setText(reports.folder(ReportsIni::manualFolderSection()));
    {
        // Blocked so that going to the first page does not run PageChange while the dialog is
        // still being filled.
        const QSignalBlocker quiet(ui->PageControl1);
        ui->PageControl1->setCurrentWidget(ui->tsIncidentDefaults);
    }

    login_ = UserPref.GetLogin();
    UserPref.Load();
    const QStringList& prefs = UserPref.List();
    const QString trueText = TUserPref::BoolText(true);
    // value() answers an empty string for a slot the list does not have, so a short or empty
    // preference list gives empty boxes and unticked checks instead of an index error.
    ui->edBackColor->setText(prefs.value(TUserPref::RequiredFieldColorSlot));
    ui->ckUseRoster->setChecked(prefs.value(TUserPref::UseRosterSlot) == trueText);
    ui->ebFDID->setText(prefs.value(TUserPref::DefaultFDIDSlot));
    ui->ckTraining->setChecked(prefs.value(TUserPref::SeparateTrainingSlot) == trueText);
    ui->ckCompany->setChecked(prefs.value(TUserPref::UseCompanySlot) == trueText);

    dm.OpenInspectionCodeSets();
    {
        // Each description carries its code as item data: showCodeSet searches that data and
        // descriptionChosen copies it back to the code box. The list is cleared first so that a
        // second filling would not double the entries.
        const QSignalBlocker quiet(ui->dblcbInspCodeSetDescript);
        ui->dblcbInspCodeSetDescript->clear();
        if (dm.tqInspCodeSet.isOpen())
            for (dm.tqInspCodeSet.first(); !dm.tqInspCodeSet.eof(); dm.tqInspCodeSet.next())
                ui->dblcbInspCodeSetDescript->addItem(
                    dm.tqInspCodeSet.fieldByName(QStringLiteral("DESCRIPTION")).asString(),
                    dm.tqInspCodeSet.fieldByName(QStringLiteral("CODE")).asString());
    }
    // With no stored code the last row of the table is taken. If the table is closed or has no
    // rows, the code stays empty and the list shows no selection.
    QString code = prefs.value(TUserPref::InspectionCodeSetSlot);
    if (code.isEmpty() && dm.tqInspCodeSet.isOpen() && !dm.tqInspCodeSet.isEmpty()) {
        dm.tqInspCodeSet.last();
        code = dm.tqInspCodeSet.fieldByName(QStringLiteral("CODE")).asString();
    }
    ui->dbebInspCodeSet->setText(code);
    showCodeSet(code);

    // Needed although textChanged also paints: when the stored colour equals what the box already
    // holds, such as an empty text, setText emits nothing.
    paintRequiredFields();
    ui->ebDefState->setText(dm.ReportingState());
    dm.OpenStateRows();
    ui->bbDefState->setEnabled(false);
    ui->ckDisableLogo->setChecked(dm.DisplayLogo());
    // Focus goes to a box other than the state box, because focus entering that one would enable
    // the button disabled just above.
    ui->dbSystemId->setFocus();
}

void TfmSystemDefault::FormActivate()
{
    // Reached on the first show and again whenever the window is activated, so EditSystem gets
    // called many times in the life of one dialog.
    dm.EditSystem();
}

void TfmSystemDefault::PageChange()
{
    // The login was read in FormShow; it is put in its box when the preferences page is opened.
    if (ui->PageControl1->currentWidget() == ui->tsUserPreferences)
        ui->ebUser->setText(login_);
}

QString TfmSystemDefault::DefaultFDIDRefusal() const
{
    // An empty box is accepted and means no default department. Other text is trimmed and must
    // match a row of FDID.
    const QString fdid = ui->ebFDID->text().trimmed();
    if (fdid.isEmpty())
        return {};
    Query departments(fireDatabase, QStringLiteral("SELECT FDID FROM FDID WHERE FDID = :FDID"));
    departments.paramByName(QStringLiteral("FDID")).setValue(fdid);
    // A text longer than the column is no department; the engine is not asked to compare it.
    if (fdid.size() <= departmentLength)
        departments.open();
    // A query that was not opened counts as no match: a six-character text skips the open and is
    // refused, just as a five-character one is when no row has it.
    if (departments.isOpen() && !departments.isEmpty())
        return {};
    // Every member made later would take it: refused, by the box's name.
    return QStringLiteral("'%1' is not a valid value for field '%2'")
        .arg(fdid, ControlCaption::of(ui->ebFDID));
}

void TfmSystemDefault::bbOKClick()
{
    // Checked before anything is written, since a picker or the loaded preferences can fill the
    // box without the user ever leaving it.
    if (!LeaveRefusal::takes(ui->ebFDID))
        return;
    const bool saved = RunUserAction([this] {
        dm.PostSystem();
        dm.tqSystem.close();
        dm.tqSystem.open();

        // Done before the values are collected, so an empty colour is stored as clWhite. The
        // change of text also repaints the required fields.
        if (ui->edBackColor->text().isEmpty())
            ui->edBackColor->setText(QStringLiteral("clWhite"));
        TUserPref::Values values;
        values.requiredFieldColor = ui->edBackColor->text();
        values.useRoster = ui->ckUseRoster->isChecked();
        values.defaultFDID = ui->ebFDID->text();
        values.separateTraining = ui->ckTraining->isChecked();
        values.useCompany = ui->ckCompany->isChecked();
        values.inspectionCodeSet = ui->dbebInspCodeSet->text().trimmed();
        TUserPref::Write(TUserPref::Compose(values));

        dm.WriteDisplayLogo(ui->ckDisableLogo->isChecked());

        // Without the program folder's setting the user was told on show; nothing is written.
        const QString application = QString::fromLatin1(applicationName);
        if (!ReportsIni::programFolder(application).isEmpty()) {
            IniFile ini(ReportsIni::path(application));
            ini.writeString(ReportsIni::manualFolderSection(), ReportsIni::pathKey(),
                            ui->edPDFLocation->text());
            ini.writeString(ReportsIni::reportFolderSection(), ReportsIni::pathKey(),
                            ui->edReportLocation->text());
        }
    });
    // After a failure the dialog stays open with the entries still in its boxes, so the user can
    // correct them and press OK again.
    if (saved)
        accept();
}

void TfmSystemDefault::SpeedButton1Click()
{
    // A text that is no colour becomes an invalid QColor, which the picker takes as nothing
    // preset.
    const std::optional<QColor> current = ColorText::fromText(ui->edBackColor->text());
    const QColor chosen = PickColor(this, current.value_or(QColor()));
    if (chosen.isValid())
        ui->edBackColor->setText(ColorText::toText(chosen));
}

void TfmSystemDefault::chooseFolder(QLineEdit* box)
{
    // The box changes on a choice and stays as it was on a cancel. Nothing reaches the ini file
    // until OK.
    QString folder = box->text();
    if (TfmDirectoryListing::Execute(this, folder))
        box->setText(folder);
}

void TfmSystemDefault::sbFDIDClick()
{
    // The picker starts from the FDID in the box, and its answer is taken over only when Execute
    // returns true.
    TFDIDForm departments;
    departments.FDID = ui->ebFDID->text();
    if (departments.Execute())
        ui->ebFDID->setText(departments.FDID);
}

void TfmSystemDefault::codeTyped(const QString& code)
{
    showCodeSet(code);
}

void TfmSystemDefault::descriptionChosen(int index)
{
    ui->dbebInspCodeSet->setText(ui->dblcbInspCodeSetDescript->itemData(index).toString());
}

void TfmSystemDefault::showCodeSet(const QString& code)
{
    // The trimmed code must match an item's data exactly. For an unknown or half-typed code
    // findData answers -1, which clears the selection, so the list never shows a description that
    // does not belong to the code.
    const QSignalBlocker quiet(ui->dblcbInspCodeSetDescript);
    ui->dblcbInspCodeSetDescript->setCurrentIndex(
        ui->dblcbInspCodeSetDescript->findData(code.trimmed()));
}

void TfmSystemDefault::paintRequiredFields()
{
    const std::optional<QColor> color = ColorText::fromText(ui->edBackColor->text());
    // findChildren goes through all levels, so boxes on the tab pages are reached too. A box
    // without a tag property reads as 0 and is passed over.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (edit->property("tag").toInt() != requiredFieldTag)
            continue;
        // Only the base colour is replaced in the box's own palette. While the text is not a
        // colour, as halfway through typing one, the application's normal base is used, so the
        // previous colour does not linger.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, color ? *color : QPalette().color(QPalette::Base));
        edit->setPalette(palette);
    }
}

void TfmSystemDefault::bbDefStateClick()
{
    const bool saved = RunUserAction([this] {
        dm.SaveReportingState(ui->ebDefState->text().trimmed());
        // The state now saved is the one a further Save moves on from.
        dm.OpenStateRows();
    });
    // Disabled again only after a successful save; after an error it stays enabled for another
    // try. The event filter enables it at the next visit to the box.
    if (saved)
        ui->bbDefState->setEnabled(false);
}

void TfmSystemDefault::SpeedButton2Click()
{
    const QString incidentNo = ui->edIncidentNo->text().trimmed();
    if (incidentNo.isEmpty())
        return;
    if (!askWarning(
            QStringLiteral("Are you sure you wish to Delete Incident Number %1 ?").arg(incidentNo)))
        return;
    // The delete is a function supplied by whoever opens the dialog, so an unset one is tested for
    // here; calling an empty std::function would throw.
    if (!DeleteIncidentNumber) {
        Messages::information(QStringLiteral("This feature is not yet available."));
        return;
    }
    RunUserAction([&]() {
        // An answer of 0 is taken as no such incident, and any other number as a completed delete.
        if (DeleteIncidentNumber(incidentNo) == 0) {
            Messages::information(notFound(incidentNo));
            return;
        }
        Messages::information(
            QStringLiteral("Incident Number %1 has been removed and can now be re-entered.")
                .arg(incidentNo));
    });
}

void TfmSystemDefault::bbChangeClick()
{
    const QString oldNumber = ui->edOldNumber->text().trimmed();
    const QString newNumber = ui->edNewNumber->text().trimmed();
    // Both numbers are needed; if one is blank or only spaces, the click does nothing and asks
    // nothing.
    if (oldNumber.isEmpty() || newNumber.isEmpty())
        return;
    if (!askWarning(QStringLiteral("Are you sure you wish to Change the Incident Number %1?")
                        .arg(oldNumber)))
        return;
    RunUserAction([&]() {
        SystemUtilities utilities(dm.tqSystem.databaseName());
        // Both checks come before Renumber: the old number must have exposures, and the new one
        // must not be in use by a department. Either failure ends the action with nothing changed
        // and both boxes still filled, so the user can correct them.
        if (utilities.Exposures(oldNumber) == 0) {
            Messages::information(notFound(oldNumber));
            return;
        }
        const QString department = utilities.DepartmentUsing(oldNumber, newNumber);
        if (!department.isEmpty()) {
            Messages::warning(QStringLiteral("Incident Number %1 is already used by FDID %2: "
                                             "Incident Number %3 has not been changed.")
                                  .arg(newNumber, department.trimmed(), oldNumber));
            return;
        }
        utilities.Renumber(oldNumber, newNumber);
        Messages::information(
            QStringLiteral("Incident Number %1 has been changed to %2").arg(oldNumber, newNumber));
        // The button is disabled last because clearing edNewNumber emits textChanged, whose
        // handler enables it. In the other order it would stay enabled over two empty boxes.
        ui->edOldNumber->clear();
        ui->edNewNumber->clear();
        ui->bbChange->setEnabled(false);
    });
}

void TfmSystemDefault::BitBtn3Click()
{
    RunUserAction([&]() {
        // The message follows the work, so an error thrown by AssignBlankUsers skips it and no
        // success is reported.
        SystemUtilities(dm.tqSystem.databaseName()).AssignBlankUsers();
        Messages::information(
            QStringLiteral("All blank incidents have been assigned a valid USERID."));
    });
}

void TfmSystemDefault::BitBtn1Click()
{
    RunUserAction([&]() {
        // The right is checked at each click, and a user without it gets the refusal and starts
        // nothing.
        if (!CheckAccess(CurrentUserID(), 2, 14)) {
            ShowAccessDenied();
            return;
        }
        CompanionProgram::Start(QStringLiteral("Sandivar/Sandivar"));
    });
}

void TfmSystemDefault::BitBtn2Click()
{
    RunUserAction([&]() {
        // As with the blank users, the message is reached only when the removal returns without an
        // error.
        SystemUtilities(dm.tqSystem.databaseName()).RemoveInvalidApparatus();
        Messages::information(QStringLiteral("All invalid apparatus have been removed."));
    });
}

} // namespace fire
