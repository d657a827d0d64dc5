/*
 * Resolves a ZIP code to its city and state, and lets the user add a code the table lacks. Execute
 * runs Find first; an empty City afterwards leads to AddZipCode, which prompts for both values,
 * inserts the row and runs Find again. Zip, City and State carry the values from step to step, and
 * a failed or cancelled attempt leaves City and State empty.
 */
#include "core/lookups/TZipCode.h"

#include "platform/data/ColumnLength.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TextPrompt.h"

#include <functional>
#include <QRegularExpression>

namespace fire {

namespace {

const QString defaultState = QStringLiteral("NC");
const QString defaultCity = QStringLiteral("Quellin");

// Asks again while the answer is blank or refused (`takes` shows why); false when the user
// cancels.
bool askUntilAnswered(const std::function<std::unique_ptr<TextPrompt>()>& make, QString& answer,
                      const std::function<bool(const QString&)>& takes = {})
{
    // Each round builds a new prompt, which starts from its preset again and not from the refused
    // answer.
    for (;;) {
        const std::unique_ptr<TextPrompt> prompt = make();
        if (prompt->exec() != QDialog::Accepted)
            return false;
        // Stored before the check, so a refused text stays in answer when the user then cancels;
        // AddZipCode clears it.
        answer = prompt->textValue().trimmed();
        if (!answer.isEmpty() && (!takes || takes(answer)))
            return true;
    }
}

} // namespace

bool TZipCode::Execute()
{
    RequireDatabaseName();
    if (Zip.trimmed().isEmpty()) {
        // Nothing is looked up and the fields keep their values; the answer still tells
        // whether a city is at hand.
        Messages::warning(QStringLiteral("Missing Zip Code"));
        LastError = QStringLiteral("Missing Zip Code");
        return !City.isEmpty();
    }
    Zip = Zip.trimmed();
    Find();
    if (City.isEmpty())
        return AddZipCode();
    return true;
}

// A failed lookup leaves City and State empty, so that no caller takes an earlier code's.
void TZipCode::Find()
{
    City.clear();
    State.clear();
    // The outputs go to locals first, so that a run that raises midway leaves the members cleared
    // and not half filled.
    QString zip, city, state;
    RunProcedure(
        QStringLiteral("SELECT_ZIPCODE"),
        [this](StoredProc& proc) { proc.paramByName(QStringLiteral("ZIP_CODE")).setAsString(Zip); },
        [&](StoredProc& proc) {
            zip = proc.paramByName(QStringLiteral("ZIP")).asString();
            city = proc.paramByName(QStringLiteral("CITY")).asString();
            state = proc.paramByName(QStringLiteral("STATE")).asString();
        });
    City = city;
    State = state;
    // Zip takes the procedure's form only on a hit; on a miss it keeps the typed code, which
    // AddZipCode needs for the insert.
    if (!city.isEmpty())
        Zip = zip;
}

// Two letters naming a state of the state code list.
bool TZipCode::IsState(const QString& code) const
{
    static const QRegularExpression twoLetters(QStringLiteral("^[A-Za-z]{2}$"));
    if (!twoLetters.match(code).hasMatch())
        return false;
    Query listed(DataBaseName,
                 QStringLiteral("SELECT COUNT(*) FROM FIRECODESSTATE WHERE CODE = :CODE"));
    // The list is searched in capitals, so nc passes as NC; AddZipCode puts State in capitals too.
    listed.paramByName(QStringLiteral("CODE")).setValue(code.toUpper());
    listed.open();
    return listed.field(0).asInteger() > 0;
}

int TZipCode::Longest(const char* column) const
{
    return ColumnLength::of(DataBaseName, QStringLiteral("ZIP_CODE"), QLatin1String(column));
}

std::unique_ptr<TextPrompt> TZipCode::StatePrompt(QWidget* over) const
{
    return std::make_unique<TextPrompt>(
        StateCaption, QStringLiteral("Enter the two digit state code related to this Zip Code"),
        defaultState, Longest("STATE"), over);
}

std::unique_ptr<TextPrompt> TZipCode::CityPrompt(QWidget* over) const
{
    return std::make_unique<TextPrompt>(QStringLiteral("City"),
                                        QStringLiteral("Enter City related to this Zip Code"),
                                        defaultCity, Longest("CITY"), over);
}

bool TZipCode::AddZipCode()
{
    // Execute has trimmed Zip, so blanks around it do not count; 1234 is refused here before any
    // prompt appears.
    if (Zip.size() != 5) {
        LastError =
            QStringLiteral("Zip code %1 is not listed; only a 5 character code can be added.")
                .arg(Zip);
        return false;
    }
    State = defaultState;
    City = defaultCity;
    const auto takesState = [this](const QString& typed) {
        if (IsState(typed))
            return true;
        Messages::warning(
            QStringLiteral("'%1' is not a valid value for field '%2'").arg(typed, StateCaption));
        return false;
    };
    // The city is asked only once a state is accepted. Cancelling either prompt clears both
    // values, as a filled City would pass for a found code.
    if (!askUntilAnswered([this] { return StatePrompt(); }, State, takesState) ||
        !askUntilAnswered([this] { return CityPrompt(); }, City)) {
        State.clear();
        City.clear();
        return false;
    }
    State = State.toUpper();
    try {
        RunProcedure(
            QStringLiteral("INSERT_ZIPCODE"),
            [this](StoredProc& proc) {
                proc.paramByName(QStringLiteral("ZIP_CODE")).setAsString(Zip);
                proc.paramByName(QStringLiteral("CITY")).setAsString(City);
                proc.paramByName(QStringLiteral("STATE")).setAsString(State);
            },
            [](StoredProc&) {});
    } catch (const std::exception&) {
        // Cleared before the rethrow, so that a caller who catches the error does not see a city
        // the insert failed to store.
        State.clear();
        City.clear();
        throw;
    }
    // Reads the new row back, so the members hold what the lookup answers for it.
    Find();
    return !City.isEmpty();
}

} // namespace fire
