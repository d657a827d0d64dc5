#include "incidents/data/TIncidentNumbering.h"

#include "core/organisation/TFDIDForm.h"
#include "incidents/data/IncidentCounter.h"
#include "incidents/data/NumberInputBox.h"
#include "incidents/data/TdmCopyIncident.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/Messages.h"

namespace fire {

namespace {

constexpr int numberDigits = 7;

void setText(DataSet& dataSet, const char* name, const QString& value)
{
    if (value.isEmpty())
        field(dataSet, name).clear();
    else
        field(dataSet, name).setAsString(value);
}

// The check query stays open only while the step runs.
struct CloseAfterwards {
    Query& query;
    ~CloseAfterwards() { query.close(); }
};

void startIncident(TdmNewFireAdmin& dm, const QString& fdid, const QString& number)
{
    Query& master = dm.tqFireIncidentMaster;
    setText(master, "INCIDENTNO", number);
    setText(master, "EXPOSURE", QStringLiteral("0"));
    setText(master, "FDID", fdid);
    dm.CurrentFDID = fdid;
    dm.tqVCompany.close();
    dm.tqVCompany.open();
    setText(master, "COMPANY_ID",
            dm.tqVCompany.isEmpty() ? QString() : field(dm.tqVCompany, "COMPANYID").asString());
}

int nextExposure(TdmNewFireAdmin& dm, const QString& fdid, const QString& number)
{
    StoredProc& count = dm.spCountExposures;
    count.prepare();
    count.paramByName(QStringLiteral("FDID")).setAsString(fdid);
    count.paramByName(QStringLiteral("INCIDENTNO")).setAsString(number);
    count.execProc();
    return count.paramByName(QStringLiteral("NEXTEXP")).asInteger();
}

// Writes the master of the new exposure with its base row and the copied groups, all or
// nothing, and opens the master on it in edit.
void writeExposure(TdmNewFireAdmin& dm, const Query& source)
{
    Query& master = dm.tqFireIncidentMaster;
    {
        Transaction transaction(master.database());
        try {
            master.post();
            master.applyUpdates();
            dmCopyIncident->CopyIncident(master, source);
            transaction.commit();
        } catch (...) {
            master.cancelUpdates();
            throw;
        }
    }
    dm.CurrentFDID = field(master, "FDID").asString();
    dm.CurrentIncidentNo = field(master, "INCIDENTNO").asString();
    dm.CurrentExposure = field(master, "EXPOSURE").asString();
    master.close();
    master.open();
    if (!master.isEmpty())
        master.edit();
}

void startExposure(TdmNewFireAdmin& dm, const Query& source, const QString& number)
{
    const QString fdid = field(source, "FDID").asString();
    const QString exposure = QString::number(nextExposure(dm, fdid, number));
    // The exposure shown is the one taken: the copy relies on it not being in use.
    QString typed = exposure;
    if (!NumberInputBox::Ask(QStringLiteral("Exposure Number"),
                             QStringLiteral("Click OK or Enter the New Exposure Number"), typed))
        return;
    Query& master = dm.tqFireIncidentMaster;
    setText(master, "INCIDENTNO", number);
    setText(master, "EXPOSURE", exposure);
    setText(master, "COMPANY_ID", field(source, "COMPANY_ID").asString());
    setText(master, "FDID", fdid);
    writeExposure(dm, source);
}

} // namespace

QString TIncidentNumbering::AsIncidentNumber(const QString& typed)
{
    const QString number = typed.trimmed();
    if (typed.size() > numberDigits || number.isEmpty())
        return QString();
    for (const QChar c : number)
        if (!c.isDigit() || c.unicode() > '9')
            return QString();
    return number.rightJustified(numberDigits, QLatin1Char('0'));
}

QString TIncidentNumbering::NextIncidentNumber(TdmNewFireAdmin& dm)
{
    dm.tqSystem.close();
    const int next = IncidentCounter::Advance(dm.tqSystem.databaseName());
    QString entered = QString::number(next).rightJustified(numberDigits, QLatin1Char('0'));
    for (;;) {
        if (!NumberInputBox::Ask(QStringLiteral("Incident Number"),
                                 QStringLiteral("Click OK or Enter the New Incident Number"),
                                 entered))
            return QString();
        if (entered.size() > numberDigits) {
            Messages::information(
                QStringLiteral("'Incident Number' must be no larger than 7 digits."));
            continue;
        }
        const QString number = AsIncidentNumber(entered);
        if (number.isEmpty()) {
            Messages::information(
                QStringLiteral("'Incident Number' must be a number up to 7 digits."));
            continue;
        }
        return number;
    }
}

void TIncidentNumbering::MasterNewRecord(TdmNewFireAdmin& dm)
{
    Query& master = dm.tqFireIncidentMaster;
    master.open();
    if (master.state() != DataSetState::Insert)
        master.insert();
    TFDIDForm departments;
    if (!departments.Execute())
        return;
    const QString number = NextIncidentNumber(dm);
    if (number.isEmpty())
        return;
    Query& check = dmCopyIncident->tqICheck;
    check.close();
    check.paramByName(QStringLiteral("FDID")).setAsString(departments.FDID);
    check.paramByName(QStringLiteral("INCIDENTNO")).setAsString(number);
    CloseAfterwards closeCheck{check};
    check.open();
    if (check.isEmpty()) {
        startIncident(dm, departments.FDID, number);
        return;
    }
    check.last();
    startExposure(dm, check, number);
}

} // namespace fire
