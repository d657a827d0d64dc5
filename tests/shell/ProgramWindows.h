// Every window and dialog of the program, made as its callers make it but on an empty
// database: the tests that must reach all of them (help, sizes) read this one list, and
// the list is checked against the forms of the sources, so a new window cannot be missed.
#pragma once

#include "core/app/TAboutBox.h"
#include "core/app/TFirePasswordDlg.h"
#include "core/app/TfmLoginDialog.h"
#include "core/app/TfmNetworkType.h"
#include "core/app/TfmProductAvailability.h"
#include "core/app/TfmSplash.h"
#include "core/app/TfmUnknownDb.h"
#include "core/calendar/TfmCalendar.h"
#include "core/calendar/TfmCalEntry.h"
#include "core/codes/TCodeHandler.h"
#include "core/codes/TdmBrowseCodes.h"
#include "core/codes/TfmExportCodes.h"
#include "core/codes/TfmFireCode.h"
#include "core/codes/TfmFireCodeBrowse.h"
#include "core/codes/TfmImportCodes.h"
#include "core/codes/TfmSelectFireCodes.h"
#include "core/codes/TfmSelectFireCodesDlg.h"
#include "core/hosts/TfmPDFDlg.h"
#include "core/hosts/TfmPrintDlg.h"
#include "core/hosts/TfmReportDesigner.h"
#include "core/hosts/TfmViewPDF.h"
#include "core/imaging/TfmImage.h"
#include "core/lookups/TdmAddressPhone.h"
#include "core/lookups/TfmAddressPhone.h"
#include "core/lookups/TfmHydrantLocateOptions.h"
#include "core/lookups/TfmHydrantLocation.h"
#include "core/lookups/TfmLookupDialog.h"
#include "core/lookups/TfmZipCode.h"
#include "core/lookups/TZipCode.h"
#include "core/organisation/Tcompanydlg.h"
#include "core/organisation/TdmBatallion.h"
#include "core/organisation/TdmDepartments.h"
#include "core/organisation/TfmBatallion.h"
#include "core/organisation/TfmBatallionSearch.h"
#include "core/organisation/TfmCompanyInformation.h"
#include "core/organisation/TfmCompanySelect.h"
#include "core/organisation/TfmDistrict.h"
#include "core/organisation/TfmDistrictSelect.h"
#include "core/organisation/TfmFDID.h"
#include "core/organisation/TfmSearchCompany.h"
#include "core/organisation/TfmSelectFDID.h"
#include "core/organisation/TfmUnitBrowser.h"
#include "core/organisation/TselectCompanyDlg.h"
#include "core/personnelpicker/TfmPersonnelSearchForm.h"
#include "core/personnelpicker/TfmSelectPersonnel.h"
#include "core/security/TdmOrvaneSecurity.h"
#include "core/security/TfmAddModuleItem.h"
#include "core/security/TfmEditSecurityForm.h"
#include "core/security/TfmEditSecurityItems.h"
#include "core/sysdefaults/TfmSystemDefault.h"
#include "core/userdefined/TfmEditLabels.h"
#include "core/userdefined/TfmLabelEditor.h"
#include "incidents/apparatus/TdmApparatusResponse.h"
#include "incidents/apparatus/TfmApparatusResponse.h"
#include "incidents/apparatus/TfmSelectList.h"
#include "incidents/arson/TdmArsonInvestigation.h"
#include "incidents/arson/TfmArson.h"
#include "incidents/arson/TfmArsonJuvenileSearch.h"
#include "incidents/arson/TfmArsonRemarks.h"
#include "incidents/arson/TfmArsonRemarksSearch.h"
#include "incidents/arson/TfmJuvenileInformation.h"
#include "incidents/audit/TfmAuditIncident.h"
#include "incidents/audit/TfmDisplayError.h"
#include "incidents/batchaudit/TfmIncidentAuditDlg.h"
#include "incidents/civiliancasualty/TfrmCivCasualtySelect.h"
#include "incidents/civiliancasualty/TfrmCivilianCasualty.h"
#include "incidents/data/TdmFireMainPersonnel.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/e911/TdmE911.h"
#include "incidents/e911/TfmEditBusinessName.h"
#include "incidents/e911/TfmEditE911.h"
#include "incidents/e911/TfmEditLoc.h"
#include "incidents/e911/TfmNewE911SearchDlg.h"
#include "incidents/ems/TdmEMSIncident.h"
#include "incidents/ems/TfmEMS.h"
#include "incidents/ems/TfmEMSBodySiteDlg.h"
#include "incidents/ems/TfmSelectEMSGrid.h"
#include "incidents/exporttemplate/TdmNFIRS50.h"
#include "incidents/exporttemplate/TfmNFIRS50Template.h"
#include "incidents/fire/TfmEditOnSiteMaterial.h"
#include "incidents/fire/TfmFire.h"
#include "incidents/fire/TMobilePropertyDlg.h"
#include "incidents/hazmat/TdmHazMatIncident.h"
#include "incidents/hazmat/TfmHazMat.h"
#include "incidents/hazmat/TfmHazMatGrid.h"
#include "incidents/modules/ModuleRecord.h"
#include "incidents/persresp/TdmPersonnelResponse.h"
#include "incidents/persresp/TfmPersonnelResponse.h"
#include "incidents/persresp/TfmSelectPersonnelResp.h"
#include "incidents/print/TfmPrintIncidentDlg.h"
#include "incidents/rescue/TdmRescue.h"
#include "incidents/rescue/TfmRescue.h"
#include "incidents/rescue/TfmSelectRescue.h"
#include "incidents/search/TfmNewIncidentSearchDlg.h"
#include "incidents/servicecasualty/TfmFireServiceCasualty.h"
#include "incidents/servicecasualty/TfmServiceCasualtyGrid.h"
#include "incidents/servicecasualty/TfmServiceEquipmentFailure.h"
#include "incidents/servicecasualty/TfmServRemarks.h"
#include "incidents/structure/TAutomaticExtinguisherDlg.h"
#include "incidents/structure/TfmStructureFire.h"
#include "incidents/structure/TSmokeDetectorDlg.h"
#include "incidents/wildland/TdmWildLand.h"
#include "incidents/wildland/TfmWildLand.h"
#include "incidents/window/people/TIncidentPeopleDlg.h"
#include "incidents/window/remarks/TfmDisplayText.h"
#include "incidents/window/TfmEditAid.h"
#include "incidents/window/TfmIncidentTypeLookup.h"
#include "incidents/window/TfmNewIncident.h"
#include "personnel/duties/Tdailydutiesdlg.h"
#include "personnel/duties/TdmStationDuties.h"
#include "personnel/duties/TfmCompanyduties.h"
#include "personnel/duties/TfmDutyCode.h"
#include "personnel/duties/TfmEditCrew.h"
#include "personnel/duties/TfmEditDutyPerformed.h"
#include "personnel/duties/TfmIndividualDuties.h"
#include "personnel/duties/Tstationdutylocator.h"
#include "personnel/records/TdmFirePersonnel.h"
#include "personnel/records/TfmEditAccidents.h"
#include "personnel/records/TfmEditCertifications.h"
#include "personnel/records/TfmEditContactInformation.h"
#include "personnel/records/TfmEditEducation.h"
#include "personnel/records/TfmEditEquipment.h"
#include "personnel/records/TfmEditInnoculations.h"
#include "personnel/records/TfmEditWorkHistory.h"
#include "personnel/records/TfmPersonnel.h"
#include "personnel/records/TfmPersonnelEdit.h"
#include "personnel/records/TfmPersonnelOriginal.h"
#include "personnel/records/TfmYearlyPhysical.h"
#include "personnel/records/TPersonnelDisciplinary.h"
#include "personnel/roster/TdmRoster.h"
#include "personnel/roster/TdmRosterBuild.h"
#include "personnel/roster/TdmRosterMethod.h"
#include "personnel/roster/TfmBuildRoster.h"
#include "personnel/roster/TfmRoster.h"
#include "personnel/roster/TfmRosterDetail.h"
#include "personnel/roster/TfmRosterMethod.h"
#include "personnel/roster/TfmRosterShift.h"
#include "personnel/roster/TfmTransferIn.h"
#include "personnel/training/TdmFireTraining.h"
#include "personnel/training/TfmNarrative.h"
#include "personnel/training/TfmNewTrainingSearchDlg.h"
#include "personnel/training/TfmOutsideTrainer.h"
#include "personnel/training/TfmTraining.h"
#include "personnel/training/TfmTrainingAttendance.h"
#include "personnel/training/Tfmtrainingdetail.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/Query.h"
#include "platform/report/ReportPages.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/TfmReportParameters.h"
#include "platform/spell/SpellChecker.h"
#include "platform/spell/TfmSpellCheck.h"
#include "platform/ui/TReconcileErrorForm.h"
#include "prevention/codebook/TdmInspectionViolationCodes_Editor.h"
#include "prevention/codebook/TfmAddEditChapters.h"
#include "prevention/codebook/TfmInspectionCodeSet.h"
#include "prevention/codebook/TfmSelectViolationCodesForm_Editor.h"
#include "prevention/inspections/InspectionCodeBookModule.h"
#include "prevention/inspections/TfmEditInspection.h"
#include "prevention/inspections/TfmEditViolation.h"
#include "prevention/inspections/TfmInspectNarrative.h"
#include "prevention/inspections/TfmSelectViolationCodesform.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "prevention/investigations/TfmArsonMainInvestigation.h"
#include "prevention/investigations/TfmEditAddress.h"
#include "prevention/investigations/TfmEditName.h"
#include "prevention/investigations/TfmEditOtherInvPhone.h"
#include "prevention/investigations/TfmEditSiteLog.h"
#include "prevention/investigations/TfmFireCauseDetails.h"
#include "prevention/investigations/TfmInvOtherPeople.h"
#include "prevention/investigations/TfrmArsonInvestigation.h"
#include "prevention/library/TdmLibrary.h"
#include "prevention/library/TfmLibraryMain.h"
#include "prevention/library/TfmLibrarySearch.h"
#include "prevention/occupancy/OccupancyModules.h"
#include "prevention/occupancy/TfmEditOccupancy.h"
#include "prevention/occupancy/TfmOccupancySearchForm.h"
#include "prevention/occupancy/TfmSelectOccupancyDlg.h"
#include "prevention/permitcodes/TfmEditPermitCodes.h"
#include "prevention/permitcodes/TfmSelectPermitCodes.h"
#include "prevention/permits/TfmEditPermit.h"
#include "prevention/permits/TfmSelectPermitCodesform.h"
#include "prevention/permits/TPermitListDlg.h"
#include "prevention/preplan/TfmDiagram.h"
#include "prevention/preplan/TfmDiagramSize.h"
#include "prevention/preplan/TfmEditHazard.h"
#include "prevention/preplan/TfmEditHazMat.h"
#include "prevention/preplan/TfmEditOccChemCat.h"
#include "prevention/preplan/TfmEditOccEquip.h"
#include "prevention/preplan/TfmEditOccupancyContacts.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipment/TdmHoseBreathe.h"
#include "services/equipment/TdmInventory.h"
#include "services/equipment/TfmEquipmentLocation.h"
#include "services/equipment/TfmEquipmentSearch.h"
#include "services/equipmentwindows/TfmBreathingMain.h"
#include "services/equipmentwindows/TfmEquipmentDetail.h"
#include "services/equipmentwindows/TfmHosesMain.h"
#include "services/equipmentwindows/TfmInventoryMain.h"
#include "services/hydrants/TdmHydrant.h"
#include "services/hydrants/TdmHydrantComponents.h"
#include "services/hydrants/TfmHydrantsSearch.h"
#include "services/hydrants/TfmMainHydrant.h"
#include "services/hydranttests/TdmHydrantTest.h"
#include "services/hydranttests/TfmEditHydrantTest.h"
#include "services/hydranttests/TfmHydrantTest.h"
#include "services/hydrantupkeep/TdmHydrantMaintenance.h"
#include "services/hydrantupkeep/TdmHydrantOutages.h"
#include "services/hydrantupkeep/TfmHydrantMaintenance.h"
#include "services/hydrantupkeep/TfmHydrantOutage.h"
#include "services/hydrantupkeep/TfmMergeHydrant.h"
#include "services/hydrantupkeep/TfmOutlets.h"
#include "shell/TfmMainAdministration.h"
#include "tests/support/HydrantFixture.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestFiles.h"

#include <functional>
#include <memory>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <type_traits>
#include <vector>

namespace fire::test {

// A window with what it works on; the window goes first, before what it reads.
struct OpenedWindow {
    // Owners of the data modules, sources and helper objects the window reads, held type-erased: a
    // shared_ptr made from a typed one still runs the right destructor. Members are destroyed in
    // reverse order of declaration, so this must stay above window. Within the vector the place
    // matters too: onRescueData puts its module at the front to have it freed before the incident
    // data.
    std::vector<std::shared_ptr<void>> keep;
    // Owned through the QWidget base, so a maker that needs the concrete class either casts back
    // or finishes its setup on a typed pointer before moving it in here. Being a unique_ptr it
    // makes the struct move-only. Let an old OpenedWindow go out of scope rather than assigning
    // over it: the implicit move assignment replaces keep first, while the old window still
    // stands.
    std::unique_ptr<QWidget> window;
};

// One entry of the list: a label and a recipe. Nothing of the window exists until open is called,
// and each call builds a fresh window with fresh modules, so tests can open the same entry
// repeatedly without sharing objects. What they may share is the database and the program's global
// module pointers that some makers set.
struct ProgramWindow {
    // The class name in the usual case. Where one class stands in the list more than once, a
    // suffix tells the entries apart, as in "TfmEquipmentDetail (hose test)". It is the key
    // programWindowIndex searches by and the tag of the test row, so two entries must not share
    // it.
    QString name;
    // Returns the window made but not shown. Showing is left to openShown, which gives a test the
    // chance to prepare the window or the data in between.
    std::function<OpenedWindow()> open;
    // Asks in a dialog of its own as soon as it is shown (the personnel picker its criteria).
    bool asksFirst = false;
};

namespace programwindows {

// For windows that need no module held for them. The arguments are forwarded to T's constructor
// and keep stays empty, so an argument passed by reference must be kept alive by someone else.
// Callers with more setup to do cast opened.window back to T, which is right because this function
// has just made exactly that class.
template <typename T, typename... Args> OpenedWindow plain(Args&&... args)
{
    // A named local instead of a braced return, since the window has to be stored as its QWidget
    // base. Returning it moves it or builds it in place; no copy is possible.
    OpenedWindow opened;
    opened.window = std::make_unique<T>(std::forward<Args>(args)...);
    return opened;
}

// The program's incident data module, as the incident windows find it, on a fire stored
// for the window.
inline std::shared_ptr<TdmNewFireAdmin> incidentData(OpenedWindow& opened)
{
    // Every incident-based maker starts here, and before making anything else, so the incident
    // module is the first element of opened.keep at the time the others are added.
    auto dm = std::make_shared<TdmNewFireAdmin>();
    // The program's global is pointed at the new module without owning it; opened.keep does. A
    // second call moves the global to the newer module, so with two incident windows alive at
    // once, code that goes through the global sees the data of the one made last.
    dmNewFireAdmin = dm.get();
    opened.keep.push_back(dm);
    // A new fire is stored per call, and the store hands back the three values that identify it.
    // They are taken from there and not written out here, so this code need not know which number
    // the fixture gave.
    const StoredIncident stored = IncidentFixture().store(QStringLiteral("type=111"));
    // Department, incident number and exposure together select the fire. They are set before the
    // two opens below, so that the datasets open on the stored fire and not on whatever a new
    // module starts with.
    dm->CurrentFDID = stored.fdid;
    dm->CurrentIncidentNo = stored.incidentNo;
    dm->CurrentExposure = stored.exposure;
    // The master goes first, then OpenIncidentDataSets for the rest. The makers below read the ID
    // field of tqIncident straight after this function returns, so both steps must be complete by
    // then.
    dm->tqFireIncidentMaster.open();
    dm->OpenIncidentDataSets();
    return dm;
}

// Makes a module with its default constructor and ties its life to the window's. The typed pointer
// is returned for the setup, while keep holds the owner that outlasts the caller's local. A module
// that needs constructor arguments, such as TdmRescue or TdmWildLand, can't come through here and
// is made with make_shared by its maker.
template <typename Module> std::shared_ptr<Module> kept(OpenedWindow& opened)
{
    auto module = std::make_shared<Module>();
    opened.keep.push_back(module);
    return module;
}

// The common case of one window on one module of its own: the module is default-constructed, then
// passed by reference to the window's constructor. The window class comes first in the template
// list, so on<TfmFDID, TdmDepartments>() reads as "TfmFDID on TdmDepartments". Nothing is opened
// or filled here; a window that needs rows first has a maker of its own.
template <typename T, typename Module> OpenedWindow on()
{
    OpenedWindow opened;
    auto module = kept<Module>(opened);
    opened.window = std::make_unique<T>(*module);
    return opened;
}

// A detail dialog of the equipment windows, on a detail module of its kind.
template <typename Module> OpenedWindow onEquipmentDetail(const EquipmentDetailDialogKind& kind)
{
    // The window class is fixed and the kind decides what it becomes, so the caller has to pair
    // kind and module itself. In the list, the hose and breathing-apparatus kinds go with
    // TdmHoseBreathe and the inventory kind with TdmInventory.
    OpenedWindow opened;
    auto module = kept<Module>(opened);
    opened.window = std::make_unique<TfmEquipmentDetail>(kind, *module);
    return opened;
}

// For windows whose constructor takes the incident data module alone. The module is already open
// on a newly stored fire when the window is built, so the constructor may read its datasets.
template <typename T> OpenedWindow onIncidentData()
{
    OpenedWindow opened;
    auto dm = incidentData(opened);
    opened.window = std::make_unique<T>(*dm);
    return opened;
}

// A flow-test window on a new test of a hydrant stored for it; withData: on a new data row.
template <typename T> OpenedWindow onNewHydrantTest(bool withData)
{
    // The module comes first, then the hydrant, then the test row, and last the window, which
    // therefore finds a current test as soon as it is constructed.
    OpenedWindow opened;
    auto tests = kept<TdmHydrantTest>(opened);
    // A number of its own each time: the windows may share one database.
    static int made = 0;
    // The counter is a static of a template, so each window class counts from 1 on its own; the
    // prefix is what keeps the classes apart. The first TfmHydrantTest gets HT1 and the first
    // TfmEditHydrantTest HTD1, the next ones HT2 and HTD2. A further class using the same withData
    // value would begin again at HT1 or HTD1 and meet the numbers already taken, so it needs a
    // prefix of its own.
    const QString number = QString::fromLatin1(withData ? "HTD%1" : "HT%1").arg(++made);
    // HydrantId must be set before AppendTest, since the new test is meant for this hydrant. The
    // id is the one the fixture returns for the stored row, not the number made above.
    tests->HydrantId = HydrantFixture().store(QStringLiteral("no=") + number).id;
    tests->AppendTest();
    if (withData)
        tests->tqHydrantTestData.append();
    // Neither the test nor the data row is posted here: the window starts on rows still being
    // entered, as it does when a user adds a test.
    opened.window = std::make_unique<T>(*tests);
    return opened;
}

// A dialog of the structure window, on a new structure row.
template <typename T> OpenedWindow onStructureRow()
{
    // The order is incident data, code handler, structure row, window. The dialog takes both
    // objects by reference and is built when the row already exists.
    OpenedWindow opened;
    auto dm = incidentData(opened);
    auto codes = kept<TCodeHandler>(opened);
    // The structure dataset is opened here explicitly and then gets a new row, because the fire
    // was stored with nothing but its type. The row stays unposted, so the dialog edits a row that
    // has not reached the table.
    dm->tqFireStructure.open();
    dm->tqFireStructure.append();
    opened.window = std::make_unique<T>(*dm, *codes);
    return opened;
}

// A window of the HazMat module, on the chemicals of a fire stored for it.
template <typename T> OpenedWindow onChemicals()
{
    // Two modules are kept: the incident data, which supplies the fire's ID, and the chemicals
    // module, which the window is built on.
    OpenedWindow opened;
    auto dm = incidentData(opened);
    auto chemicals = kept<TdmHazMatIncident>(opened);
    // The link between the modules is the ID column of the incident row, not the department,
    // number and exposure that incidentData used to find the fire. It is set before the window is
    // made, so the constructor already sees which incident the chemicals belong to.
    chemicals->IncidentId = dm->tqIncident.fieldByName(QStringLiteral("ID")).asInteger();
    opened.window = std::make_unique<T>(*chemicals);
    return opened;
}

// A rescue window on the program's rescue module over the incident data.
template <typename T> OpenedWindow onRescueData()
{
    // The rescue module refers to the incident data module, which makes the order of freeing
    // matter here: window, then rescue module, then incident data.
    OpenedWindow opened;
    auto dm = incidentData(opened);
    // Made directly and not through kept(), which can only default-construct and would add the
    // module at the end of keep, behind the incident data.
    auto rescue = std::make_shared<TdmRescue>(*dm);
    // Set before the window is built, so code of the window that goes through the global finds the
    // same module the constructor is given. The global does not own it.
    dmRescue = rescue.get();
    // Freed before the incident data its victim list follows.
    opened.keep.insert(opened.keep.begin(), rescue);
    // The window goes in last, when both modules are held by opened.keep; if its constructor
    // throws, opened still frees everything made so far.
    opened.window = std::make_unique<T>(*rescue);
    return opened;
}

// A window of the arson module, on the arson record of a fire stored for it.
template <typename T> OpenedWindow onArson()
{
    // Builds three layers: the incident data, the arson module tied to its ID, and a ModuleRecord
    // over the arson module's main dataset and lists. The record is made and opened even for
    // windows that take the arson module alone, since they too are to find the arson data open.
    OpenedWindow opened;
    auto dm = incidentData(opened);
    auto arson = kept<TdmArsonInvestigation>(opened);
    // This must come before the record is made, because the record's lambda copies the value at
    // that moment.
    arson->IncidentId = dm->tqIncident.fieldByName(QStringLiteral("ID")).asInteger();
    // The lambda captures the ID by value and holds no reference to the module, so changing
    // arson->IncidentId later does not reach this record. The dataset passed in belongs to the
    // arson module, which is why both have to stay in keep for as long as the window lives.
    auto record = std::make_shared<ModuleRecord>(
        arson->tqArson, arson->ArsonLists(), [id = arson->IncidentId]() { return id; }, QString());
    opened.keep.push_back(record);
    record->Open();
    // The constructor of T decides how it is made: one that accepts the module and the record gets
    // both, another just the module. With if constexpr the branch not chosen is not instantiated,
    // so the two kinds of window can share this template although neither would compile in the
    // other's branch.
    if constexpr (std::is_constructible_v<T, TdmArsonInvestigation&, ModuleRecord&>)
        opened.window = std::make_unique<T>(*arson, *record);
    else
        opened.window = std::make_unique<T>(*arson);
    return opened;
}

// For lookup windows that write into a DataSource of their caller. A bare source is made for them,
// with no dataset attached here, so they open as if nothing were selected. The window gets a raw
// pointer; keep is the owner.
template <typename T> OpenedWindow onSource()
{
    OpenedWindow opened;
    auto source = kept<DataSource>(opened);
    opened.window = std::make_unique<T>(source.get());
    return opened;
}

// A window of the occupancy windows, with the occupancy data modules it works on.
template <typename T> OpenedWindow onOccupancy()
{
    // T is given no argument, so it has to reach the occupancy modules by itself. They are
    // therefore made first, and held in keep so that they are still there while the window is
    // shown and when it is destroyed.
    OpenedWindow opened;
    opened.keep.push_back(std::make_shared<OccupancyModules>(nullptr));
    opened.window = std::make_unique<T>();
    return opened;
}

// A window of the inspection windows, with the occupancy modules and the code book.
template <typename T> OpenedWindow onInspection()
{
    // Same scheme as onOccupancy with the code book added: the windows are not handed the modules,
    // so both must exist before the constructor runs.
    OpenedWindow opened;
    opened.keep.push_back(std::make_shared<OccupancyModules>(nullptr));
    opened.keep.push_back(std::make_shared<InspectionCodeBookModule>());
    // Some of these windows take a string and are given a null one; the others are
    // default-constructed. The test asks whether T can be built from a QString at all, so giving a
    // window such a constructor later moves it silently into the first branch.
    if constexpr (std::is_constructible_v<T, QString>)
        opened.window = std::make_unique<T>(QString());
    else
        opened.window = std::make_unique<T>();
    return opened;
}

// A dialog of the violation code editor, on the editor's module.
template <typename T, typename... Args> OpenedWindow onCodeBookEditor(Args&&... args)
{
    // The editor's module is the first constructor argument and the caller's arguments follow it:
    // TfmAddEditChapters is built as (book, "IFC"), TfmInspectionCodeSet as (book).
    OpenedWindow opened;
    auto book = kept<TdmInspectionViolationCodes_Editor>(opened);
    opened.window = std::make_unique<T>(*book, std::forward<Args>(args)...);
    return opened;
}

// A window of the investigation editor, on a new investigation of a stored incident.
template <typename T> OpenedWindow onInvestigation()
{
    // Also used with T = QWidget, by the makers below that need the investigation data but another
    // constructor for their window. Whatever T is, it gets no argument and finds its data through
    // the globals, so these have to be set before the last step.
    OpenedWindow opened;
    auto dm = incidentData(opened);
    auto investigation = kept<TdmInvestigation>(opened);
    // Set ahead of the calls below, so code they reach through the global works on this module and
    // not on the one of an earlier window.
    dmInvestigation = investigation.get();
    // The incident comes first, then its data, then the investigations, and last the new one. Each
    // step builds on the one before it: the opens work on the incident named here, and
    // NewInvestigation adds to what OpenInvestigation has opened.
    investigation->IncidentId = dm->tqIncident.fieldByName(QStringLiteral("ID")).asInteger();
    investigation->OpenFullIncident();
    investigation->OpenInvestigation();
    investigation->NewInvestigation();
    opened.window = std::make_unique<T>();
    return opened;
}

// A dialog of another person assigned to an investigation, on the investigation's
// personnel module with the person's rows open.
template <typename T> OpenedWindow onOtherInvPerson()
{
    // No incident is stored and no investigation begun: these dialogs edit a person, and open rows
    // are enough for them.
    OpenedWindow opened;
    auto investigation = kept<TdmInvestigation>(opened);
    dmInvestigation = investigation.get();
    // dmInvPersonnel is not made in this function. It is used right after TdmInvestigation has
    // been constructed and so must be set by then; moving these calls above kept() would use a
    // stale or null pointer.
    dmInvPersonnel->OpenOther();
    dmInvPersonnel->OpenOtherAddresses();
    dmInvPersonnel->OpenOtherPhones();
    opened.window = std::make_unique<T>(*dmInvPersonnel);
    return opened;
}

// A dialog of the investigation's personnel, on a new site-log entry of a new investigation.
template <typename T> OpenedWindow onInvestigationPersonnel()
{
    // The plain QWidget is a placeholder that lets onInvestigation prepare the data without a real
    // window. It is never shown.
    OpenedWindow opened = onInvestigation<QWidget>();
    // The personnel module keeps an investigation ID of its own, so the ID of the new
    // investigation is copied over before NewLogEntry; otherwise the entry would be made without
    // the right investigation behind it.
    dmInvPersonnel->InvestigationId = dmInvestigation->InvestigationId;
    dmInvPersonnel->NewLogEntry();
    // The dialog is fully built before the assignment destroys the placeholder. Replacing window
    // leaves opened.keep as it was, so the modules made by onInvestigation go on living under the
    // new dialog.
    opened.window = std::make_unique<T>(*dmInvPersonnel);
    return opened;
}

// A window of the investigation's people, on the people module of a new investigation.
template <typename T> OpenedWindow onInvestigationPeople()
{
    // Uses the same placeholder as onInvestigationPersonnel, but the people module needs no row of
    // its own here: the new investigation is enough.
    OpenedWindow opened = onInvestigation<QWidget>();
    opened.window = std::make_unique<T>(*dmInvPeople);
    return opened;
}

// A window of the personnel record, on the program's personnel record module.
template <typename T> OpenedWindow onPersonnelRecord()
{
    // For the dialogs of one person's record. TfmPersonnel, the list window, is not made here: it
    // works on TdmFireMainPersonnel and has its own entry.
    OpenedWindow opened;
    auto dm = kept<TdmFirePersonnel>(opened);
    // The windows that take no argument depend on this global, so it is set in both cases and
    // before either constructor runs.
    dmFirePersonnel = dm.get();
    // Chosen by what T's constructor accepts: the module by reference if it can, otherwise
    // nothing. TfmPersonnelEdit and the dialogs derived from it pass through the same template,
    // whichever form they offer.
    if constexpr (std::is_constructible_v<T, TdmFirePersonnel&>)
        opened.window = std::make_unique<T>(*dm);
    else
        opened.window = std::make_unique<T>();
    return opened;
}

// A department with a rostering method, so that the roster windows ask for neither.
inline QString rosteredDepartment()
{
    // UPDATE OR INSERT with MATCHING makes each statement repeatable: the first run adds the row
    // and later runs overwrite it, so several roster windows on one database still leave one
    // department, one shift pattern and one method. The order matters, because the method row
    // names both the department and shift 1. An existing row with the same key loses the values
    // listed here.
    for (const char* sql :
         {"UPDATE OR INSERT INTO FDID (FDID, NAME) VALUES ('11001', 'RIVERSIDE') MATCHING (FDID)",
          "UPDATE OR INSERT INTO ROSTER_SHIFTS (SHIFT_ID, SHIFT_DESCRIPTION, SHIFT_CODE) VALUES "
          "(1, 'Three platoon', 'ABC') MATCHING (SHIFT_ID)",
          "UPDATE OR INSERT INTO ROSTER_METHOD (FDID, SHIFT_ID, SHIFT_START_DATE) VALUES "
          "('11001', 1, '2026-03-02 07:00') MATCHING (FDID)"})
        Query(fireDatabase, QString::fromLatin1(sql)).execSql();
    // Must stay the same number as in the statements above. Callers pass it on as the window's
    // FDID, and any other value would name a department without a method.
    return QStringLiteral("11001");
}

// One dialog class serves several kinds of search, and formType picks the kind; the list opens it
// with I, AP, P, A, H and E. The criteria are left at their defaults and both numbers at 0, so no
// earlier search is carried in.
inline OpenedWindow searchOf(const QString& formType)
{
    // The dialog has to be set up by Open before it is shown, and plain() returns just the QWidget
    // base, so the cast recovers the class made in this same statement.
    OpenedWindow opened = plain<TfmNewIncidentSearchDlg>();
    static_cast<TfmNewIncidentSearchDlg*>(opened.window.get())
        ->Open(formType, IncidentSearchCriteria{}, 0, 0);
    return opened;
}

// A prompt of a new ZIP code, as the lookup of a code no row has opens it over the ZIP code
// window.
inline OpenedWindow newZipCodePrompt(std::unique_ptr<TextPrompt> (TZipCode::*prompt)(QWidget*)
                                         const)
{
    // A local that ends with this function, while the prompt it makes lives on in the returned
    // window. Nothing the prompt uses later may therefore refer back to zip.
    TZipCode zip;
    zip.DataBaseName = fireDatabase;
    // A code meant to have no row, since the prompts for state and city belong to a code the table
    // doesn't know. A test that stores ZIP codes has to leave this one out.
    zip.Zip = QStringLiteral("28999");
    OpenedWindow opened;
    // The window the prompt is opened over; it is not shown itself. Because opened.window goes
    // before opened.keep, the prompt is destroyed first. Should it be a Qt child of this window,
    // its destructor takes it off the parent's list, and the parent does not delete it again.
    auto over = std::make_shared<TfmZipCode>();
    opened.keep.push_back(over);
    // Called through the member pointer, so a single function serves both StatePrompt and
    // CityPrompt. The parentheses are needed, as .* binds more loosely than the call.
    opened.window = (zip.*prompt)(over.get());
    return opened;
}

} // namespace programwindows

// The list itself, shared by the whole test program: being a static of an inline function, it
// exists once however many sources include this header. A window's place in it is its index for
// openShown and programWindowRows, so indexes shift when an entry is added in the middle. Tests
// should look a window up by name and not store its number.
inline const std::vector<ProgramWindow>& programWindows()
{
    using namespace programwindows;
    // Filled on the first call, which creates the lambdas but runs none of them, so reading the
    // list needs no database and makes no widget. Entries whose third value is true ask something
    // in a modal dialog when shown: TfmHydrantLocation and TfmSelectPersonnel. All others leave it
    // at its default of false.
    static const std::vector<ProgramWindow> windows{
        {QStringLiteral("TAboutBox"), [] { return plain<TAboutBox>(); }},
        {QStringLiteral("TFirePasswordDlg"), [] { return plain<TFirePasswordDlg>(); }},
        {QStringLiteral("TfmLoginDialog"),
         [] {
             // The database name is set after construction and before showing, as with the label
             // windows further down. The pointer from the cast is used on the spot and never
             // stored; opened remains the owner.
             OpenedWindow opened = plain<TfmLoginDialog>();
             static_cast<TfmLoginDialog*>(opened.window.get())
                 ->SetDatabaseName(QStringLiteral("FIRE"));
             return opened;
         }},
        {QStringLiteral("TfmNetworkType"), [] { return plain<TfmNetworkType>(); }},
        {QStringLiteral("TfmProductAvailability"), [] { return plain<TfmProductAvailability>(); }},
        {QStringLiteral("TfmSplash"), [] { return plain<TfmSplash>(); }},
        {QStringLiteral("TfmUnknownDb"), [] { return plain<TfmUnknownDb>(); }},
        {QStringLiteral("TfmCalendar"), [] { return plain<TfmCalendar>(); }},
        {QStringLiteral("TfmCalEntry"), [] { return plain<TfmCalEntry>(QDate::currentDate()); }},
        {QStringLiteral("TfmFireCodeBrowse"),
         [] { return on<TfmFireCodeBrowse, TdmBrowseCodes>(); }},
        {QStringLiteral("TfmSelectFireCodesDlg"), [] { return plain<TfmSelectFireCodesDlg>(); }},
        {QStringLiteral("TfmFireCode"), [] { return on<TfmFireCode, TdmBrowseCodes>(); }},
        {QStringLiteral("TfmSelectFireCodes"),
         [] {
             // Written out because the window takes one data source of the module and not the
             // module itself, so on() does not fit. The source belongs to the module, which keep
             // holds.
             OpenedWindow opened;
             auto codes = kept<TdmBrowseCodes>(opened);
             opened.window = std::make_unique<TfmSelectFireCodes>(codes->dsFireCodeHeading);
             return opened;
         }},
        {QStringLiteral("TfmExportCodes"), [] { return plain<TfmExportCodes>(); }},
        {QStringLiteral("TfmImportCodes"), [] { return plain<TfmImportCodes>(); }},
        {QStringLiteral("TfmZipCode"), [] { return plain<TfmZipCode>(); }},
        // The prompts a ZIP code box opens: the code to find, a new code's state and city.
        {QStringLiteral("TextPrompt (Zip Code Search)"),
         [] {
             // The prompt is made by a ZIP code window that is never shown. That window stays in
             // keep, so it outlives the prompt it made.
             OpenedWindow opened;
             auto zipCodes = std::make_shared<TfmZipCode>();
             opened.keep.push_back(zipCodes);
             opened.window = zipCodes->SearchPrompt();
             return opened;
         }},
        {QStringLiteral("TextPrompt (state of a new ZIP code)"),
         [] { return newZipCodePrompt(&TZipCode::StatePrompt); }},
        {QStringLiteral("TextPrompt (city of a new ZIP code)"),
         [] { return newZipCodePrompt(&TZipCode::CityPrompt); }},
        {QStringLiteral("TfmHydrantLocation"), [] { return plain<TfmHydrantLocation>(); }, true},
        {QStringLiteral("TfmHydrantLocateOptions"),
         [] { return plain<TfmHydrantLocateOptions>(); }},
        {QStringLiteral("TfmAddressPhone"),
         [] {
             // The window reports through a callback taking an int. The empty lambda accepts and
             // drops that value, as no caller is waiting for it here.
             OpenedWindow opened;
             auto data = kept<TdmAddressPhone>(opened);
             opened.window = std::make_unique<TfmAddressPhone>(*data, [](int) {});
             return opened;
         }},
        {QStringLiteral("TfmSelectFDID"), [] { return plain<TfmSelectFDID>(); }},
        // On the database, as its launcher points it.
        {QStringLiteral("TfmUnitBrowser"),
         [] {
             // Given fireDatabase itself, where the login and label windows are given the name
             // "FIRE".
             OpenedWindow opened = plain<TfmUnitBrowser>();
             static_cast<TfmUnitBrowser*>(opened.window.get())->SetDatabaseName(fireDatabase);
             return opened;
         }},
        {QStringLiteral("TfmFDID"), [] { return on<TfmFDID, TdmDepartments>(); }},
        {QStringLiteral("TfmCompanyInformation"),
         [] { return on<TfmCompanyInformation, TdmDepartments>(); }},
        {QStringLiteral("TselectCompanyDlg"), [] { return plain<TselectCompanyDlg>(); }},
        {QStringLiteral("Tcompanydlg"), [] { return plain<Tcompanydlg>(); }},
        {QStringLiteral("TfmSearchCompany"), [] { return plain<TfmSearchCompany>(); }},
        {QStringLiteral("TfmDistrict"), [] { return plain<TfmDistrict>(); }},
        {QStringLiteral("TfmBatallion"), [] { return on<TfmBatallion, TdmBatallion>(); }},
        {QStringLiteral("TfmBatallionSearch"),
         [] { return plain<TfmBatallionSearch>(QStringLiteral("11001")); }},
        {QStringLiteral("TfmDistrictSelect"), [] { return on<TfmDistrictSelect, TdmBatallion>(); }},
        {QStringLiteral("TfmCompanySelect"), [] { return on<TfmCompanySelect, TdmBatallion>(); }},
        {QStringLiteral("TfmDutyCode"), [] { return on<TfmDutyCode, TdmStationDuties>(); }},
        {QStringLiteral("Tdailydutiesdlg"), [] { return on<Tdailydutiesdlg, TdmStationDuties>(); }},
        {QStringLiteral("TfmEditCrew"), [] { return plain<TfmEditCrew>(); }},
        {QStringLiteral("TfmEditDutyPerformed"), [] { return plain<TfmEditDutyPerformed>(); }},
        {QStringLiteral("TfmCompanyduties"),
         [] { return on<TfmCompanyduties, TdmStationDuties>(); }},
        {QStringLiteral("Tstationdutylocator"),
         [] { return on<Tstationdutylocator, TdmStationDuties>(); }},
        {QStringLiteral("TfmIndividualDuties"),
         [] { return on<TfmIndividualDuties, TdmStationDuties>(); }},
        {QStringLiteral("TfmPersonnelSearchForm"), [] { return plain<TfmPersonnelSearchForm>(); }},
        {QStringLiteral("TfmSelectPersonnel"), [] { return plain<TfmSelectPersonnel>(); }, true},
        {QStringLiteral("TfmMainAdministration"), [] { return plain<TfmMainAdministration>(); }},
        {QStringLiteral("TfmSystemDefault"), [] { return plain<TfmSystemDefault>(); }},
        {QStringLiteral("TfmEditSecurityForm"),
         [] {
             // As an administrator opens it: the account's boxes take typing.
             OpenedWindow opened;
             // Unlike TfmEditSecurityItems below, which takes the module as it comes, this window
             // needs the module changed first, hence a maker of its own.
             auto dm = kept<TdmOrvaneSecurity>(opened);
             // Set before the window is made, so that it is in force from the constructor on. At
             // the module's starting level the boxes might refuse typing, and a test that types
             // into them would find nothing changed.
             dm->LoginAdminLevel = TdmOrvaneSecurity::SystemAdministrator;
             opened.window = std::make_unique<TfmEditSecurityForm>(*dm);
             return opened;
         }},
        {QStringLiteral("TfmEditSecurityItems"),
         [] { return on<TfmEditSecurityItems, TdmOrvaneSecurity>(); }},
        {QStringLiteral("TfmAddModuleItem"), [] { return plain<TfmAddModuleItem>(); }},
        {QStringLiteral("TfmLookupDialog"),
         [] {
             // A general lookup shown on one real use of it, the list of users. The security
             // module is kept because the dialog reads its dataset.
             OpenedWindow opened;
             auto dm = kept<TdmOrvaneSecurity>(opened);
             // The dialog is handed the dataset itself, so it is opened here beforehand.
             dm->tqUsers.open();
             // Each column pairs a field of tqUsers with a number, and the field names have to
             // exist in that dataset. The vector is written out with its type because make_unique
             // forwards its arguments and can't deduce one from a bare braced list.
             opened.window = std::make_unique<TfmLookupDialog>(
                 QStringLiteral("Lookup Users"), dm->tqUsers,
                 std::vector<TfmLookupDialog::Column>{{QStringLiteral("USERNAME"), 25},
                                                      {QStringLiteral("LAST_NAME"), 30},
                                                      {QStringLiteral("FIRST_NAME"), 30},
                                                      {QStringLiteral("MI"), 1}},
                 false, 154);
             return opened;
         }},
        {QStringLiteral("TfmApparatusResponse"),
         [] { return on<TfmApparatusResponse, TdmApparatusResponse>(); }},
        {QStringLiteral("TfmSelectList"),
         [] {
             // Takes the apparatus module by reference but the incident data as a pointer, so
             // neither on() nor onIncidentData() matches the constructor.
             OpenedWindow opened;
             auto dm = incidentData(opened);
             auto apparatus = kept<TdmApparatusResponse>(opened);
             opened.window = std::make_unique<TfmSelectList>(*apparatus, dm.get());
             return opened;
         }},
        {QStringLiteral("TfmAuditIncident"), [] { return plain<TfmAuditIncident>(); }},
        {QStringLiteral("TfmDisplayError"),
         [] {
             // The error is written by hand, with a rule code, the fields concerned and the
             // message. No audit runs, so the window can be shown without an incident that breaks
             // the rule.
             return plain<TfmDisplayError>(AuditError{
                 QStringLiteral("B3"),
                 {QStringLiteral("ACTION_TAKEN.ACTIONTAKEN")},
                 QStringLiteral("Critical : At least one 'Actions Taken' is required.")});
         }},
        {QStringLiteral("TfmIncidentAuditDlg"), [] { return plain<TfmIncidentAuditDlg>(); }},
        {QStringLiteral("TfmPrintIncidentDlg"), [] { return plain<TfmPrintIncidentDlg>(); }},
        {QStringLiteral("TfmNFIRS50Template"), [] { return on<TfmNFIRS50Template, TdmNFIRS50>(); }},
        {QStringLiteral("TfmEditBusinessName"), [] { return on<TfmEditBusinessName, TdmE911>(); }},
        {QStringLiteral("TfmEditE911"), [] { return on<TfmEditE911, TdmE911>(); }},
        {QStringLiteral("TfmEditLoc"), [] { return on<TfmEditLoc, TdmE911>(); }},
        {QStringLiteral("TfmNewE911SearchDlg"), [] { return plain<TfmNewE911SearchDlg>(); }},
        {QStringLiteral("TMobilePropertyDlg"),
         [] {
             // Needs the incident data and a code handler like the dialogs of onStructureRow, but
             // no structure row, so that step is left out.
             OpenedWindow opened;
             auto dm = incidentData(opened);
             auto codes = kept<TCodeHandler>(opened);
             opened.window = std::make_unique<TMobilePropertyDlg>(*dm, *codes);
             return opened;
         }},
        {QStringLiteral("TfmEditOnSiteMaterial"),
         [] { return onIncidentData<TfmEditOnSiteMaterial>(); }},
        {QStringLiteral("TfmFire"), [] { return onIncidentData<TfmFire>(); }},
        {QStringLiteral("TfmStructureFire"), [] { return onIncidentData<TfmStructureFire>(); }},
        {QStringLiteral("TfmWildLand"),
         [] {
             // The wildland module is built on the incident data and has no use for kept(), which
             // passes no arguments. The incident module is stored in keep by incidentData() before
             // this one is added.
             OpenedWindow opened;
             auto dm = incidentData(opened);
             auto wildland = std::make_shared<TdmWildLand>(*dm);
             opened.keep.push_back(wildland);
             opened.window = std::make_unique<TfmWildLand>(*wildland);
             return opened;
         }},
        {QStringLiteral("TSmokeDetectorDlg"), [] { return onStructureRow<TSmokeDetectorDlg>(); }},
        {QStringLiteral("TAutomaticExtinguisherDlg"),
         [] { return onStructureRow<TAutomaticExtinguisherDlg>(); }},
        {QStringLiteral("TfmArson"), [] { return onArson<TfmArson>(); }},
        {QStringLiteral("TfmArsonJuvenileSearch"),
         [] { return onArson<TfmArsonJuvenileSearch>(); }},
        {QStringLiteral("TfmJuvenileInformation"),
         [] { return onArson<TfmJuvenileInformation>(); }},
        {QStringLiteral("TfmArsonRemarksSearch"), [] { return onArson<TfmArsonRemarksSearch>(); }},
        {QStringLiteral("TfmArsonRemarks"), [] { return onArson<TfmArsonRemarks>(); }},
        {QStringLiteral("TfrmCivCasualtySelect"),
         [] { return onIncidentData<TfrmCivCasualtySelect>(); }},
        {QStringLiteral("TfrmCivilianCasualty"),
         [] { return onIncidentData<TfrmCivilianCasualty>(); }},
        {QStringLiteral("TfmPersonnelResponse"),
         [] { return on<TfmPersonnelResponse, TdmPersonnelResponse>(); }},
        // The crew of an apparatus stored on the exposure, as the apparatus window opens it.
        {QStringLiteral("TfmSelectPersonnelResp"),
         [] {
             // The crew window needs a fire, an apparatus row on that fire, and both their
             // numbers, so the row is inserted by hand before the window is made.
             OpenedWindow opened;
             auto dm = incidentData(opened);
             auto crew = kept<TdmPersonnelResponse>(opened);
             const int incident = dm->tqIncident.fieldByName(QStringLiteral("ID")).asInteger();
             // The next free number over the whole table, not just for this fire, so repeated
             // openings on one database don't collide. On an empty table MAX is null and COALESCE
             // turns it into 0, giving 1; with 7 as the highest number the result is 8.
             Query next(fireDatabase, QStringLiteral("SELECT COALESCE(MAX(APPARATUSNO), 0) + 1 "
                                                     "FROM APPARATUSRESPONSE"));
             next.open();
             const int apparatus = next.field(0).asInteger();
             // Just the two key columns are filled; the remaining ones keep what the table gives
             // them. The values go in as parameters by name, so the names in the text and in the
             // two calls below must agree.
             Query stored(fireDatabase, QStringLiteral("INSERT INTO APPARATUSRESPONSE (ID, "
                                                       "APPARATUSNO) VALUES (:ID, :APPARATUSNO)"));
             stored.paramByName(QStringLiteral("ID")).setValue(incident);
             stored.paramByName(QStringLiteral("APPARATUSNO")).setValue(apparatus);
             stored.execSql();
             // Held by its own class until the two numbers are set, which spares the casts used
             // elsewhere in the list. The move further down then turns it into a QWidget pointer.
             auto window = std::make_unique<TfmSelectPersonnelResp>(*crew);
             // Both numbers are set before the window is shown, and they are the same ones the
             // inserted row carries; with any other pair the window would look for an apparatus
             // that isn't there.
             window->SetIncidentId(incident);
             window->SetApparatusNo(apparatus);
             opened.window = std::move(window);
             return opened;
         }},
        {QStringLiteral("TfmSelectRescue"), [] { return onRescueData<TfmSelectRescue>(); }},
        {QStringLiteral("TfmRescue"), [] { return onRescueData<TfmRescue>(); }},
        {QStringLiteral("TfmSelectEMSGrid"),
         [] {
             // The grid takes the EMS module and the incident data together. TfmEMS and
             // TfmEMSBodySiteDlg below do with the EMS module alone and need no stored fire.
             OpenedWindow opened;
             auto dm = incidentData(opened);
             auto ems = kept<TdmEMSIncident>(opened);
             ems->IncidentId = dm->tqIncident.fieldByName(QStringLiteral("ID")).asInteger();
             opened.window = std::make_unique<TfmSelectEMSGrid>(*ems, *dm);
             return opened;
         }},
        {QStringLiteral("TfmEMS"), [] { return on<TfmEMS, TdmEMSIncident>(); }},
        {QStringLiteral("TfmEMSBodySiteDlg"),
         [] { return on<TfmEMSBodySiteDlg, TdmEMSIncident>(); }},
        {QStringLiteral("TfmServiceCasualtyGrid"),
         [] { return onIncidentData<TfmServiceCasualtyGrid>(); }},
        {QStringLiteral("TfmFireServiceCasualty"),
         [] { return onIncidentData<TfmFireServiceCasualty>(); }},
        {QStringLiteral("TfmHazMatGrid"), [] { return onChemicals<TfmHazMatGrid>(); }},
        {QStringLiteral("TfmHazMat"), [] { return onChemicals<TfmHazMat>(); }},
        {QStringLiteral("TfmServRemarks"), [] { return onIncidentData<TfmServRemarks>(); }},
        {QStringLiteral("TfmServiceEquipmentFailure"),
         [] { return onIncidentData<TfmServiceEquipmentFailure>(); }},
        {QStringLiteral("TfmNewIncidentSearchDlg"), [] { return searchOf(QStringLiteral("I")); }},
        {QStringLiteral("TfmTraining"), [] { return on<TfmTraining, TdmFireTraining>(); }},
        {QStringLiteral("TfmNewTrainingSearchDlg"),
         [] { return plain<TfmNewTrainingSearchDlg>(); }},
        {QStringLiteral("Tfmtrainingdetail"),
         [] { return on<Tfmtrainingdetail, TdmFireTraining>(); }},
        {QStringLiteral("TfmTrainingAttendance"),
         [] { return on<TfmTrainingAttendance, TdmFireTraining>(); }},
        {QStringLiteral("TfmOutsideTrainer"),
         [] { return on<TfmOutsideTrainer, TdmFireTraining>(); }},
        {QStringLiteral("TfmNarrative"), [] { return on<TfmNarrative, TdmFireTraining>(); }},
        {QStringLiteral("TfmNewIncidentSearchDlg AP"),
         [] { return searchOf(QStringLiteral("AP")); }},
        {QStringLiteral("TfmNewIncidentSearchDlg P"), [] { return searchOf(QStringLiteral("P")); }},
        {QStringLiteral("TfmNewIncidentSearchDlg A"), [] { return searchOf(QStringLiteral("A")); }},
        {QStringLiteral("TfmNewIncidentSearchDlg H"), [] { return searchOf(QStringLiteral("H")); }},
        {QStringLiteral("TfmNewIncidentSearchDlg E"), [] { return searchOf(QStringLiteral("E")); }},
        {QStringLiteral("TfmEditAid"), [] { return onSource<TfmEditAid>(); }},
        {QStringLiteral("TfmIncidentTypeLookup"), [] { return onSource<TfmIncidentTypeLookup>(); }},
        {QStringLiteral("TfmNewIncident"),
         [] {
             // The return value of incidentData is dropped on purpose: the module is already in
             // opened.keep and in the global dmNewFireAdmin, which is where a window made without
             // arguments can find it.
             OpenedWindow opened;
             incidentData(opened);
             opened.window = std::make_unique<TfmNewIncident>();
             return opened;
         }},
        {QStringLiteral("TIncidentPeopleDlg"), [] { return onIncidentData<TIncidentPeopleDlg>(); }},
        {QStringLiteral("TfmDisplayText"), [] { return plain<TfmDisplayText>(); }},
        {QStringLiteral("TfmRosterMethod"),
         [] {
             // The department is stored after the window is made but before it is shown, which is
             // early enough as long as the constructor does not look for it.
             OpenedWindow opened = on<TfmRosterMethod, TdmRosterMethod>();
             static_cast<TfmRosterMethod*>(opened.window.get())->FDID = rosteredDepartment();
             return opened;
         }},
        {QStringLiteral("TfmRosterShift"), [] { return on<TfmRosterShift, TdmRosterMethod>(); }},
        {QStringLiteral("TfmBuildRoster"),
         [] {
             // Needs two modules, and a call to Prepare before it can be shown.
             OpenedWindow opened;
             // Called first, so the department, shift pattern and method exist before the modules
             // are made and before Prepare looks at them.
             const QString fdid = rosteredDepartment();
             auto build = kept<TdmRosterBuild>(opened);
             auto method = kept<TdmRosterMethod>(opened);
             auto window = std::make_unique<TfmBuildRoster>(*build, *method);
             // Prepared from today, with a null QDate as the second date, meaning that none is
             // given. The start of the stored method lies in the database and is not taken from
             // here.
             window->Prepare(fdid, QDate::currentDate(), QDate());
             opened.window = std::move(window);
             return opened;
         }},
        {QStringLiteral("TfmRoster"),
         [] {
             // Same setup as TfmRosterMethod, on the roster module. TfmRosterDetail and
             // TfmTransferIn below are opened without a department.
             OpenedWindow opened = on<TfmRoster, TdmRoster>();
             static_cast<TfmRoster*>(opened.window.get())->FDID = rosteredDepartment();
             return opened;
         }},
        {QStringLiteral("TfmRosterDetail"), [] { return on<TfmRosterDetail, TdmRoster>(); }},
        {QStringLiteral("TfmTransferIn"), [] { return on<TfmTransferIn, TdmRoster>(); }},
        {QStringLiteral("TfmSpellCheck"),
         [] {
             // The checker is kept because the dialog takes it by reference. The text contains one
             // misspelt word, "smal", so that the dialog has something to stop at.
             OpenedWindow opened;
             auto checker = kept<SpellChecker>(opened);
             opened.window =
                 std::make_unique<TfmSpellCheck>(*checker, QStringLiteral("A smal fire"));
             return opened;
         }},
        {QStringLiteral("TfmPrintDlg"),
         [] {
             // Open fills the dialog but does not run it: control comes straight back, and showing
             // is left to openShown like for any other window.
             OpenedWindow opened = plain<TfmPrintDlg>();
             static_cast<TfmPrintDlg*>(opened.window.get())
                 ->Open(QStringLiteral("NFIRS"), QStringLiteral("Tessaly"),
                        QStringLiteral("FireDataSource"), QStringLiteral("ORVANE"), QString());
             return opened;
         }},
        {QStringLiteral("TfmReportDesigner"), [] { return plain<TfmReportDesigner>(); }},
        {QStringLiteral("TfmPDFDlg"),
         [] {
             // Set up like TfmPrintDlg, through its own Open with two texts.
             OpenedWindow opened = plain<TfmPDFDlg>();
             static_cast<TfmPDFDlg*>(opened.window.get())
                 ->Open(QStringLiteral("PDF"), QStringLiteral("Tessaly"));
             return opened;
         }},
        // It opens maximised, filling any screen; its own size is the one that must fit.
        {QStringLiteral("TfmViewPDF"),
         [] {
             // The constructor is done when plain() returns and show() has not yet been called, so
             // this is the moment when the window state can still be changed without a maximised
             // window ever appearing.
             OpenedWindow opened = plain<TfmViewPDF>();
             opened.window->setWindowState(Qt::WindowNoState);
             return opened;
         }},
        {QStringLiteral("ReportPreview"),
         [] {
             // The pages are made by hand, so no report has to run. They are kept in opened
             // because the preview takes them by reference and would otherwise outlive them.
             auto pages = std::make_shared<ReportPages>();
             pages->title = QStringLiteral("Incidents by Type");
             // Margins are given in points, 72 to the inch, so 36 is half an inch. A portrait
             // Letter page of 612 by 792 points keeps a printable area of 540 by 720.
             pages->pageLayout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                             QMarginsF(36, 36, 36, 36), QPageLayout::Point);
             // Two default-made pages with nothing drawn on them, so the preview has a page to go
             // on to and one to come back from.
             pages->pages.resize(2);
             OpenedWindow opened;
             opened.keep.push_back(pages);
             opened.window = std::make_unique<ReportPreview>(*pages);
             return opened;
         }},
        {QStringLiteral("TfmReportParameters"),
         [] {
             // One date parameter is enough to give the dialog a box to fill in. The parameter is
             // copied into the vector, so the local may end with the lambda.
             ReportParameter from;
             from.name = QStringLiteral("FROMDATE");
             from.type = ReportParameter::Type::Date;
             from.prompt = QStringLiteral("Alarms from");
             return plain<TfmReportParameters>(QStringLiteral("Incidents by Type"),
                                               std::vector<ReportParameter>{from});
         }},
        {QStringLiteral("TfmLabelEditor"),
         [] {
             // Like the login dialog, it is told its database by name between construction and
             // showing.
             OpenedWindow opened = plain<TfmLabelEditor>();
             static_cast<TfmLabelEditor*>(opened.window.get())
                 ->SetDatabaseName(QStringLiteral("FIRE"));
             return opened;
         }},
        {QStringLiteral("TfmEditLabels"),
         [] {
             // Opened for one type of label, here those of PERSONNEL. The labels pointer is only a
             // view of the window that opened owns.
             OpenedWindow opened = plain<TfmEditLabels>();
             auto* labels = static_cast<TfmEditLabels*>(opened.window.get());
             labels->SetTypeCode(QStringLiteral("PERSONNEL"));
             labels->SetDatabaseName(QStringLiteral("FIRE"));
             return opened;
         }},
        {QStringLiteral("TfmImage"), [] { return plain<TfmImage>(); }},
        {QStringLiteral("TfmEquipmentLocation"), [] { return plain<TfmEquipmentLocation>(); }},
        {QStringLiteral("TfmEquipmentSearch (hoses)"), [] { return plain<TfmHoseSearch>(); }},
        {QStringLiteral("TfmEquipmentSearch (inventory)"),
         [] { return plain<TfmInventorySearch>(); }},
        {QStringLiteral("TfmEquipmentSearch (breathing apparatus)"),
         [] { return plain<TfmBreathingSearch>(); }},
        {QStringLiteral("TfmHosesMain"), [] { return on<TfmHosesMain, TdmEquipment>(); }},
        {QStringLiteral("TfmInventoryMain"), [] { return on<TfmInventoryMain, TdmEquipment>(); }},
        {QStringLiteral("TfmBreathingMain"), [] { return on<TfmBreathingMain, TdmEquipment>(); }},
        {QStringLiteral("TfmEquipmentDetail (hose test)"),
         [] { return onEquipmentDetail<TdmHoseBreathe>(EquipmentDetailDialogKind::hoseTest()); }},
        {QStringLiteral("TfmEquipmentDetail (hose move)"),
         [] { return onEquipmentDetail<TdmHoseBreathe>(EquipmentDetailDialogKind::hoseMove()); }},
        {QStringLiteral("TfmEquipmentDetail (apparatus test)"),
         [] {
             // Breathing apparatus and hoses share the TdmHoseBreathe module; the kind is what
             // tells the dialogs apart.
             return onEquipmentDetail<TdmHoseBreathe>(EquipmentDetailDialogKind::breathingTest());
         }},
        {QStringLiteral("TfmEquipmentDetail (apparatus rebuild)"),
         [] {
             return onEquipmentDetail<TdmHoseBreathe>(
                 EquipmentDetailDialogKind::breathingRebuild());
         }},
        {QStringLiteral("TfmEquipmentDetail (inventory maintenance)"),
         [] {
             // The one equipment detail that runs on TdmInventory. Passing this kind with
             // TdmHoseBreathe would compile all the same, because the template accepts any module
             // the dialog's constructor takes.
             return onEquipmentDetail<TdmInventory>(
                 EquipmentDetailDialogKind::inventoryMaintenance());
         }},
        {QStringLiteral("TfmOccupancySearchForm"), [] { return plain<TfmOccupancySearchForm>(); }},
        {QStringLiteral("TfmSelectOccupancyDlg"),
         [] { return onOccupancy<TfmSelectOccupancyDlg>(); }},
        {QStringLiteral("TfmEditOccupancy"), [] { return onOccupancy<TfmEditOccupancy>(); }},
        {QStringLiteral("TfmEditInspection"), [] { return onInspection<TfmEditInspection>(); }},
        {QStringLiteral("TfmInspectNarrative"), [] { return onInspection<TfmInspectNarrative>(); }},
        {QStringLiteral("TfmEditViolation"), [] { return onInspection<TfmEditViolation>(); }},
        {QStringLiteral("TfmSelectViolationCodesform"),
         [] { return onInspection<TfmSelectViolationCodesform>(); }},
        {QStringLiteral("TfmSelectViolationCodesForm_Editor"),
         [] { return plain<TfmSelectViolationCodesForm_Editor>(); }},
        {QStringLiteral("TfmAddEditChapters"),
         [] { return onCodeBookEditor<TfmAddEditChapters>(QStringLiteral("IFC")); }},
        {QStringLiteral("TfmInspectionCodeSet"),
         [] { return onCodeBookEditor<TfmInspectionCodeSet>(); }},
        {QStringLiteral("TfmEditPermit"), [] { return onOccupancy<TfmEditPermit>(); }},
        {QStringLiteral("TPermitListDlg"), [] { return onOccupancy<TPermitListDlg>(); }},
        {QStringLiteral("TfmSelectPermitCodesform"),
         [] { return onOccupancy<TfmSelectPermitCodesform>(); }},
        {QStringLiteral("TfmEditPermitCodes"),
         [] { return plain<TfmEditPermitCodes>(fireDatabase); }},
        {QStringLiteral("TfmSelectPermitCodes"),
         [] { return plain<TfmSelectPermitCodes>(fireDatabase); }},
        {QStringLiteral("TfmEditOccupancyContacts"),
         [] { return onOccupancy<TfmEditOccupancyContacts>(); }},
        {QStringLiteral("TfmEditHazMat"), [] { return onOccupancy<TfmEditHazMat>(); }},
        {QStringLiteral("TfmEditHazard"), [] { return onOccupancy<TfmEditHazard>(); }},
        {QStringLiteral("TfmEditOccEquip"), [] { return onOccupancy<TfmEditOccEquip>(); }},
        {QStringLiteral("TfmEditOccChemCat"), [] { return onOccupancy<TfmEditOccChemCat>(); }},
        {QStringLiteral("TfmDiagram"), [] { return plain<TfmDiagram>(); }},
        {QStringLiteral("TfmDiagramSize"), [] { return plain<TfmDiagramSize>(); }},
        {QStringLiteral("TReconcileErrorForm"),
         [] {
             // No real conflict is provoked: the dataset is empty and has no fields, and the kind
             // of update and the error text are supplied by hand. The window thus shows its
             // message and buttons with no rows to compare.
             OpenedWindow opened;
             auto delta = kept<ClientDataSet>(opened);
             opened.window = std::make_unique<TReconcileErrorForm>(
                 *delta, UpdateKind::Modify, QStringLiteral("lock conflict on no wait"));
             return opened;
         }},
        {QStringLiteral("TfmArsonMainInvestigation"),
         [] { return plain<TfmArsonMainInvestigation>(); }},
        {QStringLiteral("TfrmArsonInvestigation"),
         [] { return onInvestigation<TfrmArsonInvestigation>(); }},
        {QStringLiteral("TfmFireCauseDetails"),
         [] { return onInvestigation<TfmFireCauseDetails>(); }},
        {QStringLiteral("TfmEditName"), [] { return onOtherInvPerson<TfmEditName>(); }},
        {QStringLiteral("TfmEditAddress"), [] { return onOtherInvPerson<TfmEditAddress>(); }},
        {QStringLiteral("TfmEditOtherInvPhone"),
         [] { return onOtherInvPerson<TfmEditOtherInvPhone>(); }},
        {QStringLiteral("TfmEditSiteLog"),
         [] { return onInvestigationPersonnel<TfmEditSiteLog>(); }},
        {QStringLiteral("TfmInvOtherPeople"),
         [] { return onInvestigationPeople<TfmInvOtherPeople>(); }},
        {QStringLiteral("TfmLibrarySearch"), [] { return plain<TfmLibrarySearch>(); }},
        {QStringLiteral("TfmLibraryMain"),
         [] {
             // Does the same as on<TfmLibraryMain, TdmLibrary>(), step by step.
             OpenedWindow opened;
             auto library = kept<TdmLibrary>(opened);
             opened.window = std::make_unique<TfmLibraryMain>(*library);
             return opened;
         }},
        {QStringLiteral("TfmHydrantsSearch"), [] { return plain<TfmHydrantsSearch>(); }},
        {QStringLiteral("TfmMainHydrant"),
         [] {
             // Two modules for one window, one more than on() can make. The constructor wants the
             // hydrants first and the components second.
             OpenedWindow opened;
             auto hydrants = kept<TdmHydrant>(opened);
             auto components = kept<TdmHydrantComponents>(opened);
             opened.window = std::make_unique<TfmMainHydrant>(*hydrants, *components);
             return opened;
         }},
        {QStringLiteral("TfmHydrantTest"), [] { return onNewHydrantTest<TfmHydrantTest>(false); }},
        {QStringLiteral("TfmEditHydrantTest"),
         [] { return onNewHydrantTest<TfmEditHydrantTest>(true); }},
        {QStringLiteral("TfmHydrantOutage"),
         [] { return on<TfmHydrantOutage, TdmHydrantOutages>(); }},
        {QStringLiteral("TfmHydrantMaintenance"),
         [] { return on<TfmHydrantMaintenance, TdmHydrantMaintenance>(); }},
        {QStringLiteral("TfmOutlets"), [] { return plain<TfmOutlets>(); }},
        {QStringLiteral("TfmMergeHydrant"), [] { return plain<TfmMergeHydrant>(); }},
        {QStringLiteral("TfmEditAccidents"), [] { return onPersonnelRecord<TfmEditAccidents>(); }},
        {QStringLiteral("TfmEditCertifications"),
         [] { return onPersonnelRecord<TfmEditCertifications>(); }},
        {QStringLiteral("TfmEditContactInformation"),
         [] { return onPersonnelRecord<TfmEditContactInformation>(); }},
        {QStringLiteral("TfmEditEducation"), [] { return onPersonnelRecord<TfmEditEducation>(); }},
        {QStringLiteral("TfmEditEquipment"), [] { return onPersonnelRecord<TfmEditEquipment>(); }},
        {QStringLiteral("TfmEditInnoculations"),
         [] { return onPersonnelRecord<TfmEditInnoculations>(); }},
        {QStringLiteral("TfmEditWorkHistory"),
         [] { return onPersonnelRecord<TfmEditWorkHistory>(); }},
        {QStringLiteral("TfmPersonnelEdit"), [] { return onPersonnelRecord<TfmPersonnelEdit>(); }},
        {QStringLiteral("TfmPersonnelOriginal"),
         [] { return onPersonnelRecord<TfmPersonnelOriginal>(); }},
        {QStringLiteral("TfmYearlyPhysical"),
         [] { return onPersonnelRecord<TfmYearlyPhysical>(); }},
        {QStringLiteral("TPersonnelDisciplinary"),
         [] { return onPersonnelRecord<TPersonnelDisciplinary>(); }},
        {QStringLiteral("TfmPersonnel"),
         [] {
             // TdmFireMainPersonnel, not the TdmFirePersonnel of the record dialogs above, and the
             // global dmFirePersonnel is left untouched here.
             OpenedWindow opened;
             auto dm = kept<TdmFireMainPersonnel>(opened);
             opened.window = std::make_unique<TfmPersonnel>(*dm);
             return opened;
         }},
    };
    // The reference stays valid to the end of the program and the vector is const, so callers may
    // hold references to its entries, as openShown does.
    return windows;
}

// One row per window, named after it: its place in the list.
inline void programWindowRows()
{
    // To be called from a test's data function, where QTest accepts columns and rows. The test
    // then fetches "index" as an int, with exactly this name and type, and passes it to openShown.
    // With no windows opened here, building the rows costs next to nothing, and a failing window
    // is reported under its own name.
    QTest::addColumn<int>("index");
    const auto& windows = programWindows();
    // The size is cast to int because the column holds an int; comparing an int with the vector's
    // unsigned size would draw a warning.
    for (int i = 0; i < int(windows.size()); ++i)
        QTest::newRow(qPrintable(windows.at(i).name)) << i;
}

// The place of the window of that name in the list; -1 when it has none.
inline int programWindowIndex(const QString& name)
{
    // The comparison is exact, suffix and case included, and the first match wins.
    // "TfmNewIncidentSearchDlg" finds the search opened with I, while "TfmEquipmentSearch" gives
    // -1, since its entries all carry a suffix.
    const auto& windows = programWindows();
    for (int i = 0; i < int(windows.size()); ++i)
        if (windows.at(i).name == name)
            return i;
    // Check for this before going on to openShown: there -1 becomes a huge unsigned index and at()
    // throws.
    return -1;
}

// Makes the window of the list and shows it; the dialog it opens at once is cancelled.
// beforeShow runs between the two, on the window made (what it finds stored when shown).
inline OpenedWindow openShown(int index, const std::function<void(QWidget*)>& beforeShow = {})
{
    // An index outside the list throws std::out_of_range instead of reading past the end.
    const ProgramWindow& entry = programWindows().at(index);
    // The handler has to be in place before the window is made and shown: a modal dialog runs an
    // event loop of its own, and without a handler the test would hang in it. Cancelling leaves
    // the window as it is when the user gives no criteria. This function does not wait for the
    // dialog; a caller that depends on it being gone waits until ModalDriver::pending() is false,
    // as visitProgramDatasets does.
    if (entry.asksFirst)
        ModalDriver::onNextModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    OpenedWindow opened = entry.open();
    // An empty std::function counts as false, so the default argument skips the step. The callback
    // gets a borrowed pointer: it may change the window or store rows for it to find, but must not
    // delete it.
    if (beforeShow)
        beforeShow(opened.window.get());
    // show() and not exec(), also for dialogs, so control returns at once and the test can work
    // with the window. It also means that no dialog result comes back from here.
    opened.window->show();
    return opened;
}

// Windows of the list that edit no record of their own, only as part of another window's,
// with the reason: a sweep of typing, OK or Escape has nothing to find in them.
inline const QHash<QString, QString>& windowsEditingNoRecordAlone()
{
    // The key must match the name in programWindows() letter for letter, or the window is not
    // recognised as an exception. The value is the reason in words, which a test can print when it
    // skips the window. An entry here does not take the window off the list: it is still opened by
    // tests that go through all of them.
    static const QHash<QString, QString> windows{
        {QStringLiteral("TfmPersonnelEdit"),
         QStringLiteral("the base of the personnel record dialogs: alone it edits no record")},
    };
    return windows;
}

// Forms never shown on their own: the bases of other windows and the parts of the
// incident window.
inline const QStringList& formsInsideOtherWindows()
{
    // Names are class names as the forms give them in their class element, which is what
    // formClasses() returns, so the two can be compared directly. A form belongs here when it has
    // no entry of its own in programWindows(). Before adding one, check that it really can't be
    // opened alone, because a name listed here counts as accounted for and its window would go
    // untested.
    static const QStringList forms{
        QStringLiteral("TfmDefaultEdit"),
        // The export and import dialogs of the code exchange file are made of it.
        QStringLiteral("TfmFireCodeTransfer"),
        QStringLiteral("TfmDefaultEditGrid"),
        QStringLiteral("TfmDefaultPersonnelEditGrid"),
        QStringLiteral("TfmSelectDefaultPersList"),
        QStringLiteral("TModulePanels"),
        QStringLiteral("TfrmIncidentPeople"),
        QStringLiteral("TfrIncidentRemarks"),
        QStringLiteral("ModuleHeader"),
        QStringLiteral("DutyRosterHeader"),
        QStringLiteral("TfmDefaultLocOccupancyEdit"),
        QStringLiteral("TfmDefaultLocOccupancyEditGrid"),
        // The inspection page of the occupancy window.
        QStringLiteral("TInspectionPanel"),
        // The permit page of the occupancy window.
        QStringLiteral("TPermitPanel"),
        // The pre-plan pages of the occupancy window.
        QStringLiteral("TOccupancyHazardsPage"),
        QStringLiteral("TOccupancyHydrantsPage"),
        QStringLiteral("TOccupancyOwnerPage"),
        QStringLiteral("TOccupancyPhotosPage"),
        // The frames of the investigation editor.
        QStringLiteral("TframIncidentInformation"),
        QStringLiteral("TframBaseInvestigation"),
        QStringLiteral("TframAgencyReferral"),
        QStringLiteral("TframInvestigationRemark"),
        // The hose, inventory and breathing-apparatus windows are made of it.
        QStringLiteral("TfmEquipment"),
        // The warrant and evidence frames of the investigation editor.
        QStringLiteral("TframEditWarrant"),
        QStringLiteral("TFrameEvidence"),
        // The name, address and other-person frames of the investigation editor.
        QStringLiteral("TframEditName"),
        QStringLiteral("TframEditAddress"),
        QStringLiteral("TfraOtherAssigned"),
        // The site-log and other-agency frames of the investigation editor.
        QStringLiteral("TfraEditSiteLog"),
        QStringLiteral("TFrameOtherAgencyPers"),
        // The people frames of the investigation editor.
        QStringLiteral("TframPeopleInvolved"),
        QStringLiteral("TframPeopleDetail"),
        QStringLiteral("TframPeopleRemarks"),
        // The juvenile, member and personnel remark frames of the investigation editor.
        QStringLiteral("TframJuvenileInformation"),
        QStringLiteral("TfraPersonnelInvolved"),
        QStringLiteral("TfraPersonneRemarks"),
    };
    return forms;
}

// The checkout.
inline QDir sourceRoot()
{
    // Handed to formClasses() as the folder to search, so that the forms are read from the sources
    // and not from what was built into the program.
    return TestFiles::checkout();
}

// The class of every form (.ui file) under the program's source folders.
inline QStringList formClasses(const QDir& sourceRoot)
{
    // Matches the name between the tags, giving TfmFire for <class>TfmFire</class>. A form file
    // can contain more such elements, for the custom widgets it uses, but its own comes first and
    // match() stops at the first hit. \w takes letters, digits and underscore, so a name with a
    // namespace in front would not match. The parameter sourceRoot hides the function of the same
    // name here: the caller's folder is searched.
    static const QRegularExpression className(QStringLiteral("<class>(\\w+)</class>"));
    // Collected in the order the files are met, neither sorted nor freed of duplicates, so compare
    // by membership and not by position.
    QStringList classes;
    for (const char* folder :
         {"platform", "core", "incidents", "personnel", "prevention", "services", "shell"}) {
        // Searches each folder with all its subfolders. The folder names are a fixed list: a new
        // top-level source folder has to be added there, or its forms go unseen, and a folder that
        // doesn't exist simply yields no files. The tests folder is not among them.
        QDirIterator it(sourceRoot.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.ui")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // next() both moves on and returns the path, so it is called exactly once per round.
            QFile file(it.next());
            // A file that can't be opened is passed over without a message. One that opens but has
            // no match adds an empty string, since captured(1) of a failed match is null; in a
            // comparison with the lists above it shows up as a form without a name.
            if (file.open(QIODevice::ReadOnly))
                classes << className.match(QString::fromUtf8(file.readAll())).captured(1);
        }
    }
    return classes;
}

} // namespace fire::test
