/*
 * Answers how long a code of a given list may be, so that it fits the columns that later store it.
 * A fixed table maps each list title to the columns that hold its codes, and the lengths
 * themselves are asked of the database by ColumnLength. A title goes through one normalised
 * lookup, its columns are measured in turn, and the smallest usable length is the answer. There is
 * no state besides the table, which is built once and never changed.
 */
#include "core/codes/CodeColumns.h"

#include "platform/data/ColumnLength.h"

#include <QHash>

namespace fire {

namespace {

// Built on the first call and shared by later ones, which is why a reference can be handed out.
// The keys must be written in upper case and without outer blanks, because the lookup brings the
// title into that form; a key in mixed case would never be found. A list whose codes are stored in
// several places names each column, as "HAZMAT UNITS" does for capacity and release.
const QHash<QString, QStringList>& columnsByTitle()
{
    // The lists' short columns, as the data modules store each list's codes; their lengths
    // are read from the database. A test finds every column a list's lookups write and
    // fails on one shorter than its list's editor takes.
    static const QHash<QString, QStringList> columns{
        {QStringLiteral("TRAINING SHIFT"), {QStringLiteral("TRAINING.SHIFT")}},
        {QStringLiteral("TRAINING TYPE"), {QStringLiteral("TRAINING.TRAININGTYPECDE")}},
        {QStringLiteral("TRAINING CATEGORY"), {QStringLiteral("TRAINING.TRAININGCATEGORYCDE")}},
        {QStringLiteral("TRAINING LOCATION"), {QStringLiteral("TRAINING.LOCATIONCDE")}},
        {QStringLiteral("FACTORS CONTRIBUTING TO IGNITION"),
         {QStringLiteral("WILDLANDFACTORS.CODE")}},
        {QStringLiteral("HAZMAT ACTIONS TAKEN"), {QStringLiteral("HAZMATACTIONSTAKEN.CODE")}},
        {QStringLiteral("HAZMAT AREA AFFECTED"),
         {QStringLiteral("HAZMATINCIDENT.AREAAFFECTEDUNIT")}},
        {QStringLiteral("HAZMAT AREA EVACUATED"),
         {QStringLiteral("HAZMATINCIDENT.AREAEVACUATEDUNIT")}},
        {QStringLiteral("HAZMAT CAUSE OF RELEASE"),
         {QStringLiteral("HAZMATINCIDENT.CAUSEOFRELEASE")}},
        {QStringLiteral("HAZMAT CONTAINER TYPE"), {QStringLiteral("HAZMATINCIDENT.CONTAINERTYPE")}},
        {QStringLiteral("HAZMAT DISPOSITION"), {QStringLiteral("HAZMATINCIDENT.MODISPOSITION")}},
        {QStringLiteral("HAZMAT DOT CLASSIFICATION"), {QStringLiteral("HAZMATINCIDENT.DOTCLASS")}},
        {QStringLiteral("HAZMAT FACTORS CONTRIBUTING TO RELEASE"),
         {QStringLiteral("HAZMATFACTORS.CODE")}},
        {QStringLiteral("HAZMAT MITIGATING FACTORS"), {QStringLiteral("HAZMATMITFACTORS.CODE")}},
        {QStringLiteral("HAZMAT PHYSICAL STATE"),
         {QStringLiteral("HAZMATINCIDENT.PHYSSTATERELEASED")}},
        {QStringLiteral("HAZMAT POPULATION DENSITY"),
         {QStringLiteral("HAZMATINCIDENT.POPDENSITY")}},
        {QStringLiteral("HAZMAT RELEASE SEQUENCE"), {QStringLiteral("HAZMATINCIDENT.FIREEXPFLAG")}},
        {QStringLiteral("HAZMAT RELEASED INTO"),
         {QStringLiteral("HAZMATINCIDENT.RELEASEDINTOAIR")}},
        {QStringLiteral("HAZMAT UNITS"),
         {QStringLiteral("HAZMATINCIDENT.CAPACITYUNITS"),
          QStringLiteral("HAZMATINCIDENT.RELEASEDUNITS")}},
        {QStringLiteral("HEAT SOURCE"), {QStringLiteral("WILDLANDINCIDENT.HEATSOURCE")}},
        {QStringLiteral("HUMAN FACTORS CONTRIBUTING TO IGNITION"),
         {QStringLiteral("WILDLANDHUMANFACTORS.CODE")}},
        {QStringLiteral("INSPECTION VIOLATION TYPE"),
         {QStringLiteral("INSPECTIONVIOLATIONS.VIOLATIONTYPE")}},
        {QStringLiteral("INVESTIGATION CASE DISPOSITION"),
         {QStringLiteral("INVESTIGATION.CASEDISPOSITION")}},
        {QStringLiteral("INVESTIGATION LOG ACTIVITY"), {QStringLiteral("INVLOG.ACTIVITY")}},
        {QStringLiteral("MOBILE PROPERTY MAKE"), {QStringLiteral("HAZMATINCIDENT.MOMAKE")}},
        {QStringLiteral("MOBILE PROPERTY TYPE"),
         {QStringLiteral("HAZMATINCIDENT.MOBILEPROPERTYINVOLVED"),
          QStringLiteral("RESCUE.MOBILEPROPERTYTYPE"),
          QStringLiteral("WILDLANDINCIDENT.MOBILETYPE")}},
        {QStringLiteral("OCCUPANCY PEOPLE TYPE"),
         {QStringLiteral("OCCUPANCYCONTACTS.CONTACTTYPE")}},
        {QStringLiteral("RESCUE ACTION TAKEN"), {QStringLiteral("RESCUEACTIONS.CODE")}},
        {QStringLiteral("RESCUE CAUSE OF INCIDENT"), {QStringLiteral("RESCUE.INCIDENTCAUSE")}},
        {QStringLiteral("RESCUE DEPTH OR HEIGHT"), {QStringLiteral("RESCUE.DEPTHORHEIGHT")}},
        {QStringLiteral("RESCUE EQUIPMENT USED"), {QStringLiteral("RESCUEEQUIPMENT.CODE")}},
        {QStringLiteral("RESCUE INJURY SITE"), {QStringLiteral("RESCUEINJURYSITE.CODE")}},
        {QStringLiteral("RESCUE LOCATION CONDUCTED"), {QStringLiteral("RESCUE.LOCATIONCONDUCTED")}},
        {QStringLiteral("RESCUE OBSERVED CONDITION"), {QStringLiteral("RESCUEOBSERVED.CODE")}},
        {QStringLiteral("RESCUE PART OF VEHICLE REMOVED"),
         {QStringLiteral("RESCUE.VEHICLEPARTREMOVED")}},
        {QStringLiteral("RESCUE SEARCH INCIDENT REPORT"),
         {QStringLiteral("RESCUE.SEARCHINCIDENTRPT")}},
        {QStringLiteral("RESCUE SYSTEM USED IN LOW OR HIGH ANGLE"),
         {QStringLiteral("RESCUE.SYSTEMUSED")}},
        {QStringLiteral("RESCUE TIME INVOLVED IN EXTRICATION"),
         {QStringLiteral("RESCUE.EXTRICATIONTIME")}},
        {QStringLiteral("RESCUE TRENCH OR CONFINED SPACE"),
         {QStringLiteral("RESCUE.TRENCHRESCUE")}},
        {QStringLiteral("RESCUE TYPE OF SITUATION"), {QStringLiteral("RESCUE.SITUATIONTYPE")}},
        {QStringLiteral("RESCUE VICTIM COMPLAINTS"), {QStringLiteral("RESCUECOMPLAINTS.CODE")}},
        {QStringLiteral("TRANSFER REASON"),
         {QStringLiteral("ROSTER_EMPLOYEE.REASON"), QStringLiteral("ROSTER_METHOD.DEF_DET_IN_CODE"),
          QStringLiteral("ROSTER_METHOD.DEF_DET_OUT_CODE")}},
        {QStringLiteral("WILDLAND ACTIVITY OF PERSON INVOLVED"),
         {QStringLiteral("WILDLANDINCIDENT.PERSONACTIVITY")}},
        {QStringLiteral("WILDLAND AREA TYPE"), {QStringLiteral("WILDLANDINCIDENT.AREATYPE")}},
        {QStringLiteral("WILDLAND ASPECT"), {QStringLiteral("WILDLANDINCIDENT.ASPECT")}},
        {QStringLiteral("WILDLAND FIRE CAUSE"), {QStringLiteral("WILDLANDINCIDENT.FIRECAUSE")}},
        {QStringLiteral("WILDLAND FIRE DANGER RATING"),
         {QStringLiteral("WILDLANDINCIDENT.FIREDANGERRATING")}},
        {QStringLiteral("WILDLAND MERIDIAN"), {QStringLiteral("WILDLANDINCIDENT.MERIDIAN")}},
        {QStringLiteral("WILDLAND NFDRS FUEL MODEL"),
         {QStringLiteral("WILDLANDINCIDENT.NFDRSFUELMODEL")}},
        {QStringLiteral("WILDLAND PERSON RESPONSIBLE"),
         {QStringLiteral("WILDLANDINCIDENT.RESPONSIBLEPERSON")}},
        {QStringLiteral("WILDLAND PROPERTY OWNERSHIP"), {QStringLiteral("WILDLANDPROPERTY.CODE")}},
        {QStringLiteral("WILDLAND RELATIVE POSITION ON SLOPE"),
         {QStringLiteral("WILDLANDINCIDENT.RELATIVEPOSITIONSLOPE")}},
        {QStringLiteral("WILDLAND WEATHER TYPE"), {QStringLiteral("WILDLANDINCIDENT.WEATHERTYPE")}},
        {QStringLiteral("WILDLAND WIND DIRECTION"),
         {QStringLiteral("WILDLANDINCIDENT.WINDDIRECTION")}},
    };
    return columns;
}

} // namespace

// Blanks around the title and its case do not matter: " Training Shift " is looked up as "TRAINING
// SHIFT" and gives TRAINING.SHIFT. Blanks inside the title do count. A title that is not in the
// table gives an empty list, not an error, so a misspelt title looks just like a list without
// short columns.
QStringList CodeColumns::of(const QString& title)
{
    return columnsByTitle().value(title.trimmed().toUpper());
}

// Despite its name this looks for a minimum: the longest code that still fits every measured
// column is as long as the shortest of them. If the three columns of "TRANSFER REASON" were 10, 4
// and 6 long, the result would go from 0 to 10, then to 4, and stay at 4.
int CodeColumns::longestCode(const QString& title, const QString& databaseName)
{
    // Zero means "no limit found yet" inside the loop and "no limit" to the caller, so an unknown
    // title, whose loop never runs, needs no case of its own.
    int longest = 0;
    for (const QString& column : of(title)) {
        // Splits an entry at its first dot: in "HAZMATINCIDENT.CAPACITYUNITS" the dot is at 14,
        // which leaves the table's name before it and the column's after it. An entry of the table
        // above therefore has to have the form TABLE.COLUMN; without a dot the whole text would be
        // taken for both names.
        const int dot = int(column.indexOf(QLatin1Char('.')));
        const int length = ColumnLength::of(databaseName, column.left(dot), column.mid(dot + 1));
        // A length of 0 or less sets no limit, so such a column is passed over and cannot pull the
        // result down to 0. The test for 0 on the other side lets the first usable length in, as
        // no length above 0 is smaller than the starting value.
        if (length > 0 && (longest == 0 || length < longest))
            longest = length;
    }
    return longest;
}

} // namespace fire
