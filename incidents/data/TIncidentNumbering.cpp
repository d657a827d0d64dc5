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
// nothing, with the caller's writes of the start, and opens the master on it in edit.
void writeExposure(TdmNewFireAdmin& dm, const Query& source, const std::function<void()>& started)
{
    Query& master = dm.tqFireIncidentMaster;
    {
        Transaction transaction(master.database());
        try {
            master.post();
            master.applyUpdates();
            dmCopyIncident->CopyIncident(master, source);
            if (started)
                started();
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

void startExposure(TdmNewFireAdmin& dm, const Query& source, const QString& number,
                   const std::function<void()>& started)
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
    writeExposure(dm, source, started);
}

// The number the box offered and the user's answer to it (empty: cancelled).
struct Offer {
    int next = 0;
    QString offered;
    QString answer;
};

QString asOffered(int number)
{
    return QString::number(number).rightJustified(numberDigits, QLatin1Char('0'));
}

// The counter is read, not moved, while the box waits: holding its row locked across the
// box would stop every other workstation's draw.
Offer askNumber(TdmNewFireAdmin& dm)
{
    dm.tqSystem.close();
    Offer offer;
    offer.next = IncidentCounter::Peek(dm.tqSystem.databaseName());
    offer.offered = asOffered(offer.next);
    QString entered = offer.offered;
    for (;;) {
        if (!NumberInputBox::Ask(QStringLiteral("Incident Number"),
                                 QStringLiteral("Click OK or Enter the New Incident Number"),
                                 entered))
            return offer;
        if (entered.size() > numberDigits) {
            Messages::information(
                QStringLiteral("'Incident Number' must be no larger than 7 digits."));
            continue;
        }
        offer.answer = TIncidentNumbering::AsIncidentNumber(entered);
        if (offer.answer.isEmpty()) {
            Messages::information(
                QStringLiteral("'Incident Number' must be a number up to 7 digits."));
            continue;
        }
        return offer;
    }
}

// Moves the counter, in the caller's transaction when one is open, and answers the number
// taken. The offer accepted as it stood is the counter's next number: when another
// workstation drew it while the box waited, the one drawn now is taken instead, so that two
// workstations never take the same offer.
QString takeNumber(TdmNewFireAdmin& dm, const Offer& offer)
{
    const int drawn = IncidentCounter::Advance(dm.tqSystem.databaseName());
    if (!offer.answer.isEmpty() && offer.answer == offer.offered && drawn != offer.next)
        return asOffered(drawn);
    return offer.answer;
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
    return takeNumber(dm, askNumber(dm));
}

void TIncidentNumbering::MasterNewRecord(TdmNewFireAdmin& dm, const std::function<void()>& started)
{
    Query& master = dm.tqFireIncidentMaster;
    master.open();
    if (master.state() != DataSetState::Insert)
        master.insert();
    TFDIDForm departments;
    if (!departments.Execute())
        return;
    const Offer offer = askNumber(dm);
    if (offer.answer.isEmpty()) {
        takeNumber(dm, offer);
        return;
    }
    // The number taken, the check and a new incident's start are one commit to wait for.
    Transaction transaction(master.database());
    const QString number = takeNumber(dm, offer);
    Query& check = dmCopyIncident->tqICheck;
    check.close();
    check.paramByName(QStringLiteral("FDID")).setAsString(departments.FDID);
    check.paramByName(QStringLiteral("INCIDENTNO")).setAsString(number);
    CloseAfterwards closeCheck{check};
    check.open();
    if (check.isEmpty()) {
        startIncident(dm, departments.FDID, number);
        if (started)
            started();
        transaction.commit();
        return;
    }
    // The exposure's own box follows: the counter's row is not held across it.
    transaction.commit();
    check.last();
    startExposure(dm, check, number, started);
}

} // namespace fire
