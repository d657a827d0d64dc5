// Every modify and delete statement of the program looks at the row it changes: a statement
// that finds its row by the key alone writes over (or deletes) what another workstation
// saved meanwhile. Each data module and each window is built, and every update object
// alive is read (a dataset's own and those its handlers run): a modify must compare, as read
// (":OLD_X"), every value it sets, and a delete every value the dataset's modify (or, without one,
// its insert) writes.
#include "core/app/TdmMain.h"
#include "core/codes/TdmBrowseCodes.h"
#include "core/codes/TdmFireCodes.h"
#include "core/lookups/TdmAddressPhone.h"
#include "core/organisation/TdmBatallion.h"
#include "core/organisation/TdmDepartments.h"
#include "core/remarks/TdmSystem.h"
#include "core/security/TdmOrvaneSecurity.h"
#include "core/shell/ProgramBody.h"
#include "core/sysdefaults/TdmSystemDefaults.h"
#include "core/userdefined/TdmUserDefComp.h"
#include "incidents/apparatus/TdmApparatusResponse.h"
#include "incidents/arson/TdmArsonInvestigation.h"
#include "incidents/data/TdmCopyIncident.h"
#include "incidents/data/TdmFireMainPersonnel.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/e911/TdmE911.h"
#include "incidents/e911/TdmE911toIncident.h"
#include "incidents/ems/TdmEMSIncident.h"
#include "incidents/exporttemplate/TdmNFIRS50.h"
#include "incidents/hazmat/TdmHazMatIncident.h"
#include "incidents/persresp/TdmPersonnelResponse.h"
#include "incidents/rescue/TdmRescue.h"
#include "incidents/wildland/TdmWildLand.h"
#include "incidents/window/TdmSubFireCodes.h"
#include "personnel/duties/TdmDutyCrew.h"
#include "personnel/duties/TdmDutyPerformed.h"
#include "personnel/duties/TdmStationDuties.h"
#include "personnel/records/TdmFirePersonnel.h"
#include "personnel/roster/TdmRoster.h"
#include "personnel/roster/TdmRosterBuild.h"
#include "personnel/roster/TdmRosterMethod.h"
#include "personnel/training/TdmFireTraining.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/Messages.h"
#include "prevention/codebook/TdmInspectionViolationCodes_Editor.h"
#include "prevention/inspections/TdmInspectionViolationCodes.h"
#include "prevention/investigations/TdmInvestigation.h"
#include "prevention/investigations/TdmInvEvidence.h"
#include "prevention/investigations/TdmInvJuvenile.h"
#include "prevention/investigations/TdmInvPeople.h"
#include "prevention/investigations/TdmInvPersonnel.h"
#include "prevention/investigations/TdmInvWarrants.h"
#include "prevention/library/TdmLibrary.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TdmOccupancyCodes.h"
#include "prevention/preplan/TdmOccupancyContacts.h"
#include "ProgramWindows.h"
#include "services/equipment/TdmEquipment.h"
#include "services/equipment/TdmHoseBreathe.h"
#include "services/equipment/TdmInventory.h"
#include "services/equipment/TdmUnitInterface.h"
#include "services/hydrants/TdmHydrant.h"
#include "services/hydrants/TdmHydrantComponents.h"
#include "services/hydranttests/TdmHydrantTest.h"
#include "services/hydrantupkeep/TdmHydrantMaintenance.h"
#include "services/hydrantupkeep/TdmHydrantOutages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"

#include <map>
#include <QDirIterator>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace fire;

namespace {

// The parameters of a statement part that take new values (":X") and values as read
// (":OLD_X", answered as X).
struct StatementParams {
    QSet<QString> values;
    QSet<QString> asRead;
};

StatementParams paramsOf(const QString& sqlPart)
{
    static const QRegularExpression param(QStringLiteral(":(\\w+)"));
    StatementParams params;
    for (auto it = param.globalMatch(sqlPart); it.hasNext();) {
        const QString name = it.next().captured(1).toUpper();
        if (name.startsWith(QLatin1String("OLD_")))
            params.asRead << name.mid(4);
        else
            params.values << name;
    }
    return params;
}

// The text before and after the statement's WHERE.
std::pair<QString, QString> splitAtWhere(const QString& sql)
{
    static const QRegularExpression where(QStringLiteral("\\bWHERE\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = where.match(sql);
    if (!match.hasMatch())
        return {sql, QString()};
    return {sql.left(match.capturedStart()), sql.mid(match.capturedEnd())};
}

QStringList sorted(const QSet<QString>& names)
{
    QStringList list(names.cbegin(), names.cend());
    list.sort();
    return list;
}

// What a modify or delete leaves uncompared: the values it writes (or, for a delete, the
// dataset writes) that its WHERE does not compare as read. Empty for a sound statement.
QStringList uncomparedValues(const UpdateSql& updates, UpdateKind kind)
{
    const QString& sql = kind == UpdateKind::Delete ? updates.deleteSql : updates.modifySql;
    if (sql.trimmed().isEmpty())
        return {};
    const QSet<QString> compared = paramsOf(splitAtWhere(sql).second).asRead;
    QSet<QString> written;
    if (!updates.modifySql.trimmed().isEmpty())
        written = paramsOf(splitAtWhere(updates.modifySql).first).values;
    else
        written = paramsOf(updates.insertSql).values;
    if (kind == UpdateKind::Delete && written.isEmpty())
        return {QStringLiteral("(a delete whose dataset writes nothing it could compare)")};
    return sorted(written - compared);
}

// Every data module of the program, made as its callers make it, with what it needs.
struct ModuleMaker {
    const char* name;
    std::function<std::shared_ptr<void>(std::vector<std::shared_ptr<void>>& keep)> make;
};

template <typename T> ModuleMaker plain(const char* name)
{
    return {name, [](auto&) { return std::static_pointer_cast<void>(std::make_shared<T>()); }};
}

template <typename T, typename Needed> ModuleMaker over(const char* name)
{
    return {name, [](std::vector<std::shared_ptr<void>>& keep) {
                auto needed = std::make_shared<Needed>();
                keep.push_back(needed);
                return std::static_pointer_cast<void>(std::make_shared<T>(*needed));
            }};
}

const std::vector<ModuleMaker>& dataModules()
{
    static const std::vector<ModuleMaker> modules{
        plain<TdmBrowseCodes>("TdmBrowseCodes"),
        plain<TdmFireCodes>("TdmFireCodes"),
        plain<TdmAddressPhone>("TdmAddressPhone"),
        plain<TdmBatallion>("TdmBatallion"),
        plain<TdmDepartments>("TdmDepartments"),
        plain<TdmSystem>("TdmSystem"),
        plain<TdmOrvaneSecurity>("TdmOrvaneSecurity"),
        plain<TdmSystemDefaults>("TdmSystemDefaults"),
        plain<TdmUserDefComp>("TdmUserDefComp"),
        plain<TdmApparatusResponse>("TdmApparatusResponse"),
        plain<TdmArsonInvestigation>("TdmArsonInvestigation"),
        plain<TdmCopyIncident>("TdmCopyIncident"),
        plain<TdmFireMainPersonnel>("TdmFireMainPersonnel"),
        plain<TdmNewFireAdmin>("TdmNewFireAdmin"),
        plain<TdmE911>("TdmE911"),
        over<TdmE911toIncident, TdmE911>("TdmE911toIncident"),
        plain<TdmEMSIncident>("TdmEMSIncident"),
        plain<TdmNFIRS50>("TdmNFIRS50"),
        plain<TdmHazMatIncident>("TdmHazMatIncident"),
        plain<TdmPersonnelResponse>("TdmPersonnelResponse"),
        over<TdmRescue, TdmNewFireAdmin>("TdmRescue"),
        over<TdmWildLand, TdmNewFireAdmin>("TdmWildLand"),
        plain<TdmSubFireCodes>("TdmSubFireCodes"),
        plain<TdmDutyCrew>("TdmDutyCrew"),
        plain<TdmDutyPerformed>("TdmDutyPerformed"),
        plain<TdmStationDuties>("TdmStationDuties"),
        plain<TdmFirePersonnel>("TdmFirePersonnel"),
        plain<TdmRoster>("TdmRoster"),
        plain<TdmRosterBuild>("TdmRosterBuild"),
        plain<TdmRosterMethod>("TdmRosterMethod"),
        plain<TdmFireTraining>("TdmFireTraining"),
        plain<TdmInspectionViolationCodes_Editor>("TdmInspectionViolationCodes_Editor"),
        plain<TdmInspectionViolationCodes>("TdmInspectionViolationCodes"),
        plain<TdmInvestigation>("TdmInvestigation"),
        over<TdmInvEvidence, TdmInvestigation>("TdmInvEvidence"),
        plain<TdmInvJuvenile>("TdmInvJuvenile"),
        plain<TdmInvPeople>("TdmInvPeople"),
        plain<TdmInvPersonnel>("TdmInvPersonnel"),
        over<TdmInvWarrants, TdmInvestigation>("TdmInvWarrants"),
        plain<TdmLibrary>("TdmLibrary"),
        over<TdmOccupancy, TdmOccupancyCodes>("TdmOccupancy"),
        plain<TdmOccupancyCodes>("TdmOccupancyCodes"),
        over<TdmOccupancyContacts, TdmOccupancyCodes>("TdmOccupancyContacts"),
        plain<TdmEquipment>("TdmEquipment"),
        plain<TdmHoseBreathe>("TdmHoseBreathe"),
        plain<TdmInventory>("TdmInventory"),
        plain<TdmUnitInterface>("TdmUnitInterface"),
        plain<TdmHydrant>("TdmHydrant"),
        plain<TdmHydrantComponents>("TdmHydrantComponents"),
        plain<TdmHydrantTest>("TdmHydrantTest"),
        plain<TdmHydrantMaintenance>("TdmHydrantMaintenance"),
        plain<TdmHydrantOutages>("TdmHydrantOutages"),
        // Last: its own connection of the program's name stands in for the test's while it
        // lives.
        plain<TdmMain>("TdmMain"),
    };
    return modules;
}

// The data module classes the sources define.
QStringList dataModuleClasses(const QDir& sourceRoot)
{
    static const QRegularExpression definition(QStringLiteral("^class (Tdm\\w+)\\s*:\\s*public"),
                                               QRegularExpression::MultilineOption);
    QStringList classes;
    for (const char* folder : {"core", "incidents", "personnel", "prevention", "services"}) {
        QDirIterator it(sourceRoot.filePath(QString::fromLatin1(folder)), {QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (auto m = definition.globalMatch(QString::fromUtf8(file.readAll())); m.hasNext();)
                classes << m.next().captured(1);
        }
    }
    classes.sort();
    return classes;
}

// The statements that must find their row by the key alone, each with its reason.
const std::map<QString, QString>& allowedByKey()
{
    static const std::map<QString, QString> allowed{};
    return allowed;
}

} // namespace

class UpdateStatementsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void uncomparedValuesAreFound_data();
    void uncomparedValuesAreFound();
    void everyDataModuleIsBuilt();
    void everyModifyAndDeleteComparesTheRowAsRead();

private:
    // "<module or window>.<dataset> modify|delete: <values>", one line per statement.
    void noteOffenders(const QString& owner, const std::vector<const UpdateSql*>& before);

    std::unique_ptr<test::TestSettings> settings;
    std::unique_ptr<test::TestDatabase> tdb;
    std::map<QString, QString> offenders;
    QSet<QString> reported;
};

void UpdateStatementsTest::initTestCase()
{
    PrepareApplication();
    settings = std::make_unique<test::TestSettings>();
    tdb = std::make_unique<test::TestDatabase>();
}

void UpdateStatementsTest::cleanupTestCase()
{
    tdb.reset();
    settings.reset();
}

void UpdateStatementsTest::uncomparedValuesAreFound_data()
{
    QTest::addColumn<QString>("modify");
    QTest::addColumn<QString>("remove");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QStringList>("modifyLeaves");
    QTest::addColumn<QStringList>("deleteLeaves");

    const QString byKey = QStringLiteral("DELETE FROM T WHERE ID = :OLD_ID");
    QTest::newRow("the key alone")
        << QStringLiteral("UPDATE T SET NAME = :NAME, FEE = :FEE WHERE ID = :OLD_ID") << byKey
        << QString() << QStringList{QStringLiteral("FEE"), QStringLiteral("NAME")}
        << QStringList{QStringLiteral("FEE"), QStringLiteral("NAME")};
    UpdateSql written;
    written.forTable(QStringLiteral("T"), {QStringLiteral("ID")},
                     {QStringLiteral("NAME"), QStringLiteral("FEE")});
    QTest::newRow("written from the columns")
        << written.modifySql << written.deleteSql << written.insertSql << QStringList()
        << QStringList();
    QTest::newRow("a value under another name")
        << QStringLiteral("update T set TITLE = :POSITION where ID = :OLD_ID and\n"
                          "TITLE is not distinct from :old_POSITION")
        << QStringLiteral("delete from T where ID = :OLD_ID") << QString() << QStringList()
        << QStringList{QStringLiteral("POSITION")};
    QTest::newRow("a delete without a modify")
        << QString() << byKey << QStringLiteral("INSERT INTO T (ID, NAME) VALUES (:ID, :NAME)")
        << QStringList() << QStringList{QStringLiteral("NAME")};
}

void UpdateStatementsTest::uncomparedValuesAreFound()
{
    QFETCH(QString, modify);
    QFETCH(QString, remove);
    QFETCH(QString, insert);
    UpdateSql updates;
    updates.modifySql = modify;
    updates.deleteSql = remove;
    updates.insertSql = insert;
    QTEST(uncomparedValues(updates, UpdateKind::Modify), "modifyLeaves");
    QTEST(uncomparedValues(updates, UpdateKind::Delete), "deleteLeaves");
}

void UpdateStatementsTest::everyDataModuleIsBuilt()
{
    QStringList built;
    for (const ModuleMaker& module : dataModules())
        built << QString::fromLatin1(module.name);
    built.sort();
    QCOMPARE(built, dataModuleClasses(test::sourceRoot()));
}

void UpdateStatementsTest::noteOffenders(const QString& owner,
                                         const std::vector<const UpdateSql*>& before)
{
    static const QRegularExpression table(QStringLiteral("(?:UPDATE|FROM)\\s+(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // The dataset that writes through the statements names them; the statements a handler
    // runs (onUpdateRecord) are named by their table.
    QHash<const UpdateSql*, QString> datasets;
    for (const Query* query : Query::alive())
        if (query->updateObject())
            datasets.insert(query->updateObject(), query->objectName());
    for (const UpdateSql* updates : UpdateSql::alive()) {
        if (std::find(before.begin(), before.end(), updates) != before.end())
            continue;
        for (const UpdateKind kind : {UpdateKind::Modify, UpdateKind::Delete}) {
            const QString& sql = updates->sqlFor(kind);
            const QStringList left = uncomparedValues(*updates, kind);
            const QString name = datasets.value(
                updates, QStringLiteral("(%1)").arg(table.match(sql).captured(1).toUpper()));
            // A module that a window makes is named once, by the first that made it.
            const QString text = name + sql;
            if (left.isEmpty() || reported.contains(text))
                continue;
            reported << text;
            const QString statement =
                QStringLiteral("%1.%2 %3")
                    .arg(owner, name,
                         kind == UpdateKind::Delete ? QStringLiteral("delete")
                                                    : QStringLiteral("modify"));
            offenders.emplace(statement, left.join(QStringLiteral(", ")));
        }
    }
}

void UpdateStatementsTest::everyModifyAndDeleteComparesTheRowAsRead()
{
    ScriptedAnswerer answers;
    ScopedAnswerer scoped(answers);
    {
        // Built in order and freed in reverse, as a program run frees them.
        std::vector<std::shared_ptr<void>> keep;
        for (const ModuleMaker& module : dataModules()) {
            const std::vector<const UpdateSql*> before = UpdateSql::alive();
            try {
                keep.push_back(module.make(keep));
            } catch (const std::exception& e) {
                QFAIL(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(module.name),
                                                              QString::fromUtf8(e.what()))));
            }
            noteOffenders(QString::fromLatin1(module.name), before);
        }
        while (!keep.empty())
            keep.pop_back();
    }
    const auto& windows = test::programWindows();
    for (int i = 0; i < int(windows.size()); ++i) {
        const std::vector<const UpdateSql*> before = UpdateSql::alive();
        test::OpenedWindow opened = test::openShown(i);
        QTRY_VERIFY(!test::ModalDriver::pending());
        noteOffenders(windows.at(i).name, before);
    }

    QStringList unexpected;
    for (const auto& [statement, left] : offenders)
        if (!allowedByKey().count(statement))
            unexpected << QStringLiteral("%1 leaves %2").arg(statement, left);
    QStringList stale;
    for (const auto& [statement, reason] : allowedByKey())
        if (!offenders.count(statement))
            stale << statement;
    QVERIFY2(unexpected.isEmpty(),
             qPrintable(QStringLiteral("Statements that find their row by the key alone:\n") +
                        unexpected.join(QLatin1Char('\n'))));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("Allowed but no longer by key alone:\n") +
                                         stale.join(QLatin1Char('\n'))));
}

FIRE_TEST_MAIN(UpdateStatementsTest)
#include "tst_updatestatements.moc"
