/*
 * Builds the printed report of one inspection as a list of text, line and box items on Letter
 * pages. LayOut opens the queries in dependency order: the inspection row gives the occupancy key,
 * and the occupancy row gives the codes for the sprinkler and occupancy type lookups. It then
 * works down the paper through a Sheet, whose running offset turns positions within a band into
 * places on the current page. The queries are members shared by these steps, so one object lays
 * out one report at a time. PrintInspection passes the finished pages to the preview.
 */
#include "prevention/inspections/TfmFireInspectionReport.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/data/Decimal.h"
#include "platform/data/Field.h"
#include "platform/text/RtfText.h"
#include "prevention/inspections/ContactDisplayName.h"

#include <QPageLayout>
#include <QPageSize>

namespace fire {

namespace {

const QString reportTitle = QStringLiteral("FIRE MARSHAL'S SAFETY INSPECTION REPORT");
// Metric-compatible stand-ins for the fonts the form was drawn with.
const QString serif = QStringLiteral("Liberation Serif");
const QString sans = QStringLiteral("Liberation Sans");

constexpr double pageMargin = 6.35;
// Letter paper is 215.9 by 279.4 mm; a margin of 6.35 on both sides leaves 203.2 by 266.7 mm to
// print on. LayOut gives the same margin to the page layout, so the two have to change together.
constexpr double printableWidth = 215.9 - 2 * pageMargin;
constexpr double printableHeight = 279.4 - 2 * pageMargin;
constexpr double frameRight = 197.9;
// Height given to a single-line text, and also the step between contact lines. A 10 point font is
// about 3.5 mm high, so it fits.
constexpr double lineHeight = 5.0;

// An inch is 25.4 mm or 72 points, so a 5 mm line becomes about 14.17 points. Sheet takes
// millimetres and stores points in the items.
double points(double mm)
{
    return mm * 72.0 / 25.4;
}

double millimetres(double pt)
{
    return pt * 25.4 / 72.0;
}

// Places items on the report's pages; positions in millimetres from the left margin and from
// the top of the band being placed.
class Sheet {
public:
    // Adds the first page at once, because page() takes the last page and must never find the list
    // empty. Only a reference is kept, so the pages must outlive the sheet.
    explicit Sheet(ReportPages& pages) : pages_(pages) { pages_.pages.emplace_back(); }

    double top() const { return top_; }
    // Moves to the next band; a band that does not fit starts a new page.
    void band(double height)
    {
        // With 200 mm used, a 68.8 mm band would end at 268.8, past 266.7, and so starts a new
        // page. The test for a used page keeps a band taller than the paper from leaving a blank
        // page before it. The offset is not moved past the band: the caller draws first and then
        // calls advance with the same height.
        if (top_ + height > printableHeight && top_ > 0) {
            pages_.pages.emplace_back();
            top_ = 0;
        }
    }
    void advance(double height) { top_ += height; }

    void text(double x, double y, const QString& value, double width = 60, double size = 10,
              bool bold = false, const QString& family = serif, Qt::Alignment align = Qt::AlignLeft)
    {
        ReportItem item;
        item.kind = ReportItem::Kind::Text;
        item.rect = QRectF(points(x), points(top_ + y), points(width), points(lineHeight));
        item.text = value;
        item.fontSize = size;
        item.bold = bold;
        item.fontFamily = family;
        item.align = align;
        page().items.push_back(item);
    }
    // A text broken into lines within its width; answers its height in millimetres.
    double wrapped(double x, double y, const QString& value, double width, double size)
    {
        // Measured with the font, size and width the item is drawn with, so the rectangle fits the
        // broken lines. A caller that reserves space beforehand must measure with the same values.
        const double height =
            millimetres(ReportItem::wrappedHeight(value, serif, size, false, points(width)));
        ReportItem item;
        item.kind = ReportItem::Kind::Text;
        item.rect = QRectF(points(x), points(top_ + y), points(width), points(height));
        item.text = value;
        item.fontSize = size;
        item.fontFamily = serif;
        item.wrap = true;
        page().items.push_back(item);
        return height;
    }
    void line(double x1, double y1, double x2, double y2)
    {
        ReportItem item;
        item.kind = ReportItem::Kind::Line;
        item.rect =
            QRectF(QPointF(points(x1), points(top_ + y1)), QPointF(points(x2), points(top_ + y2)));
        page().items.push_back(item);
    }
    void box(double x, double y, double width, double height)
    {
        ReportItem item;
        item.kind = ReportItem::Kind::Box;
        item.rect = QRectF(points(x), points(top_ + y), points(width), points(height));
        page().items.push_back(item);
    }
    // The two side rules of a framed band.
    void frame(double height)
    {
        // Drawn from the current offset without advancing it, so it can be called before or after
        // the band's texts, but must come before advance.
        line(0, 0, 0, height);
        line(frameRight, 0, frameRight, height);
    }

private:
    // Items go to the newest page only; once band() has started a page, the earlier ones are no
    // longer changed.
    ReportPage& page() { return pages_.pages.back(); }

    ReportPages& pages_;
    // Millimetres already used on the current page, back to 0 whenever band() starts a new one.
    double top_ = 0;
};

// Adds no separators, so callers pass blanks and commas as parts of their own. Only the ends are
// trimmed: an empty prefix, "MAIN" and "ST" with blanks between them give "MAIN ST".
QString joined(const QStringList& parts)
{
    return parts.join(QString()).trimmed();
}

QString dateText(const DataSet& rows, const char* name, const QString& format)
{
    const Field& f = field(rows, name);
    // A null date prints as nothing, which leaves the space on the form empty.
    return f.isNull() ? QString() : f.asDateTime().toString(format);
}

QString feeText(const DataSet& rows)
{
    const Field& f = field(rows, "FEE");
    // A missing fee prints as a zero amount, so the bill line is never blank; other fees are
    // brought to two decimals.
    if (f.isNull())
        return QStringLiteral("$0.00");
    return QLatin1Char('$') + f.asDecimal().rescaled(2).toString();
}

// Each entry is printed as one line without wrapping, so the breaks and leading blanks here are
// the printed layout. A change of wording has to be broken into lines by hand.
const QStringList notice = {
    QStringLiteral("     WHOEVER FAILS TO COMPLY WITH ANY ORDER BY THE FIRE MARSHAL OR HIS "
                   "AUTHORIZED REPRESENTATIVE MAY BE"),
    QStringLiteral("     CHARGED WITH A MISDEMEANOR AS PROVIDED UNDER SECTION 8.1, VOL. 1-A "
                   "BUILDING CODE.  EACH DAY'S CONTINUING"),
    QStringLiteral("     VIOLATION OF THIS CODE IS SEPERATED AND DISTINCT OFFENSE AS PROVIDED FOR "
                   "UNDER SECTION 8.1, VOL. 1-A BUILDING"),
    QStringLiteral("     CODE."),
};

} // namespace

TfmFireInspectionReport::TfmFireInspectionReport()
{
    // Only the SQL is set here and nothing is opened. The key parameters are filled in by open(),
    // those of the two code lookups by the hooks below.
    define(
        tqViewInspections, fireDatabase, "tqViewInspections",
        QStringLiteral("SELECT OCCUP_ID, DATEOFINSPECTION, DATECOMPLETED, PRIMARY_STREET_NUMBER, \n"
                       "NAME_ID, FEE, HOURS, INSPECTIONNO, STREET_NAME, PRE_DIRECTIONAL,\n"
                       "POST_DIRECTIONAL, CITY, STATE, ZIP_CODE, INSP_TYPEDESC, INSP_FREQDESC from "
                       "viewinspection \nWHERE INSPECTIONNO=:INSPECTIONNO;"));
    define(tqViewViolations, fireDatabase, "tqViewViolations",
           QStringLiteral("SELECT CLASS, CORRECTIONDUE, CODESOURCEID,VIOLATIONNO, ID, "
                          "INSPECTIONNO, CODE, DESCRIPT from viewviolations\n"
                          "WHERE INSPECTIONNO=:INSPECTIONNO;"));
    define(tqViewOccupancy, fireDatabase, "tqViewOccupancy",
           QStringLiteral("SELECT OCCUP_ID,PRIMARY_STREET_NUMBER, STREET_NAME, STREET_SUFFIX, "
                          "POST_DIRECTIONAL, CITY, STATE, ZIP_CODE, PRE_DIRECTIONAL, DISTRICT, "
                          "SPRK_TYPE, CLASS, STANDPIPE,DBA_DBA,ESTSQFOOTAGE\nfrom viewoccupancy \n"
                          "WHERE OCCUP_ID=:OCCUP_ID;"));
    define(tqContacts, fireDatabase, "tqContacts",
           QStringLiteral("select * from viewoccupancycontacts where OCCUP_ID =:OCCUP_ID;"));
    define(tqSprinkler, fireDatabase, "tqSprinkler",
           QStringLiteral("select * from firecodesaestype where\nCODE =:CODE;"));
    define(tqOccupancyType, fireDatabase, "tqOccupancyType",
           QStringLiteral("select * from fcoclassification where\nCODE =:CODE;"));
    // The code is read at the moment the lookup opens, so tqViewOccupancy must already be open on
    // the right row. The hook captures this and so stays tied to this object's own queries.
    tqSprinkler.beforeOpen = [this](DataSet& rows) {
        static_cast<Query&>(rows)
            .paramByName(QStringLiteral("CODE"))
            .setAsString(text(tqViewOccupancy, "SPRK_TYPE"));
    };
    // CLASS here is the occupancy's classification; the violations query has a column of the same
    // name that prints in the violation rows.
    tqOccupancyType.beforeOpen = [this](DataSet& rows) {
        static_cast<Query&>(rows)
            .paramByName(QStringLiteral("CODE"))
            .setAsString(text(tqViewOccupancy, "CLASS"));
    };
}

// Turns the stored code into the printed word after trimming, so " 2 " gives "Dry". Any other
// value, an empty one included, comes back trimmed but otherwise as stored.
QString TfmFireInspectionReport::StandpipeText(const QString& standpipe)
{
    const QString value = standpipe.trimmed();
    if (value == QLatin1String("1"))
        return QStringLiteral("Wet");
    if (value == QLatin1String("2"))
        return QStringLiteral("Dry");
    if (value == QLatin1String("3"))
        return QStringLiteral("Both");
    return value;
}

void TfmFireInspectionReport::closeAll()
{
    for (Query* query : {&tqViewInspections, &tqViewViolations, &tqViewOccupancy, &tqContacts,
                         &tqSprinkler, &tqOccupancyType})
        query->close();
}

void TfmFireInspectionReport::open(int inspectionNo)
{
    // Closing first makes every query run again with the new keys, and also clears what a layout
    // ended by an exception left open.
    closeAll();
    for (Query* query : {&tqViewInspections, &tqViewViolations}) {
        query->paramByName(QStringLiteral("INSPECTIONNO")).setValue(inspectionNo);
        query->open();
    }
    // Can only be read once the inspection query is open; both occupancy queries depend on it.
    const int occupId = integer(tqViewInspections, "OCCUP_ID");
    for (Query* query : {&tqViewOccupancy, &tqContacts}) {
        query->paramByName(QStringLiteral("OCCUP_ID")).setValue(occupId);
        // Contact persons come from the occupancy's pre-plan; without them the title prints
        // alone.
        try {
            query->open();
        } catch (const std::exception&) {
            // Only a failure of the contacts query is swallowed, and LayOut then finds that query
            // closed. A failure of the occupancy query is passed on and ends the report.
            if (query != &tqContacts)
                throw;
        }
    }
    // These two come last because their hooks read the occupancy row opened in the loop above.
    tqOccupancyType.open();
    tqSprinkler.open();
}

void TfmFireInspectionReport::PrintInspection(int inspectionNo, const QString& deviceName,
                                              QWidget* parent)
{
    Q_UNUSED(deviceName);
    // LayOut has closed the queries again by the time the preview shows; the pages carry their own
    // texts.
    LayOut(inspectionNo).preview(parent);
}

ReportPages TfmFireInspectionReport::LayOut(int inspectionNo)
{
    open(inspectionNo);
    ReportPages pages;
    pages.title = QStringLiteral("Fire Inspection Report");
    // Uses the margins that Sheet's printable size is based on, so position 0, 0 is the corner of
    // the printable area.
    pages.pageLayout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                   QMarginsF(pageMargin, pageMargin, pageMargin, pageMargin),
                                   QPageLayout::Millimeter);
    Sheet sheet(pages);
    const Query& inspection = tqViewInspections;
    const Query& occupancy = tqViewOccupancy;

    // Header.
    // The title at 22 points is wider than the 183 mm it was centred across: it is centred
    // across the printable width instead, so that it prints whole.
    sheet.text(0, 4, reportTitle, printableWidth, 22, true, serif, Qt::AlignHCenter);
    sheet.advance(16.9);

    // Detail: one framed block of rows.
    sheet.band(68.8);
    // Left edges in millimetres of the caption and value columns, shared by most rows of the block
    // and by the summary's captions.
    const double label = 4.2;
    const double value = 50.0;
    sheet.text(label, 2.9, QStringLiteral("DATE OF INSPECTION:"));
    sheet.text(value, 2.9, dateText(inspection, "DATEOFINSPECTION", QStringLiteral("MM/dd/yyyy")));
    sheet.text(118.5, 2.9, QStringLiteral("INSPECTION NUMBER:"));
    sheet.text(157.2, 2.9, text(inspection, "INSPECTIONNO"), 40);
    sheet.text(label, 8.7, QStringLiteral("OCCUPANT NAME:"));
    sheet.text(value, 8.7, trimmedText(occupancy, "DBA_DBA"), 140);
    sheet.text(label, 14.6, QStringLiteral("ADDRESS:"));
    sheet.text(value, 14.6, text(occupancy, "PRIMARY_STREET_NUMBER"), 11);
    // Starts at 61.9 and is 52 wide, so it ends at 113.9, just short of the divider at 115.1. The
    // city text beyond it ends at 197.1, inside the frame at 197.9.
    sheet.text(61.9, 14.6,
               joined({text(occupancy, "PRE_DIRECTIONAL"), QStringLiteral(" "),
                       text(occupancy, "STREET_NAME"), QStringLiteral(" "),
                       text(occupancy, "STREET_SUFFIX")}),
               52);
    sheet.line(115.1, 14.1, 115.1, 20.1);
    sheet.text(120.1, 14.6,
               joined({text(occupancy, "CITY"), QStringLiteral(", "), text(occupancy, "STATE"),
                       QStringLiteral(" "), text(occupancy, "ZIP_CODE")}),
               77);
    sheet.text(label, 20.6, QStringLiteral("TYPE OF INSPECTION:"));
    sheet.text(value, 20.6, text(inspection, "INSP_TYPEDESC"), 140);
    sheet.text(label, 26.5, QStringLiteral("INSPECTION SCHEDULE:"));
    sheet.text(value, 26.5, text(inspection, "INSP_FREQDESC"), 140);
    sheet.text(label, 32.3, QStringLiteral("BILL:"));
    sheet.text(value, 32.3, feeText(inspection), 23);
    sheet.text(73.3, 32.3, QStringLiteral("TIME:"), 10);
    sheet.text(83.9, 32.3, field(inspection, "HOURS").displayText(), 13);
    sheet.text(97.6, 32.3, QStringLiteral("START:"), 13);
    // The start time is the time part of the same column that prints as the date of inspection
    // above; the finish time has its own column.
    sheet.text(111.1, 32.3, dateText(inspection, "DATEOFINSPECTION", QStringLiteral("HH:mm:ss")),
               13);
    sheet.text(124.9, 32.3, QStringLiteral("FINISH:"), 13);
    sheet.text(138.6, 32.3, dateText(inspection, "DATECOMPLETED", QStringLiteral("HH:mm:ss")), 19);
    sheet.text(158.0, 32.3, QStringLiteral("BLDG SZ:"), 16);
    sheet.text(174.1, 32.3, text(occupancy, "ESTSQFOOTAGE"), 23, 10, false, sans);
    sheet.text(label, 38.1, QStringLiteral("DISTRICT:"));
    sheet.text(value, 38.1, text(occupancy, "DISTRICT"), 22);
    sheet.line(72.2, 37.6, 72.2, 43.4);
    sheet.text(75.9, 38.1, QStringLiteral("STANDPIPE:"), 21);
    sheet.text(97.4, 38.1, StandpipeText(text(occupancy, "STANDPIPE")), 58);
    sheet.line(156.4, 37.6, 156.4, 43.4);
    sheet.text(label, 43.9, QStringLiteral("SPRINKLER SYSTEM:"));
    sheet.text(value, 43.9, text(tqSprinkler, "DESCRIPTION"), 140);
    sheet.text(label, 49.7, QStringLiteral("OCCUPANCY TYPE:"));
    sheet.text(value, 49.7, text(tqOccupancyType, "DESCRIPTION"), 140);
    // Each rule lies about half a millimetre above the text of the next row, such as 8.2 above the
    // row at 8.7. The short dividers run from rule to rule, so moving a row means moving its rule
    // and dividers too.
    for (const double rule : {8.2, 14.1, 20.1, 26.0, 31.8, 37.6, 43.4, 49.2, 55.5})
        sheet.line(0, rule, frameRight, rule);

    // Contact persons: a title, then one line per contact; the block grows with them.
    sheet.text(2.1, 57.2, QStringLiteral("CONTACT PERSON(s):"), 36);
    // Room for the title line alone, which is what remains when the contacts query could not be
    // opened.
    double contactsBottom = 57.2 + lineHeight;
    if (tqContacts.isOpen()) {
        int line = 0;
        for (tqContacts.first(); !tqContacts.eof(); tqContacts.next(), ++line)
            sheet.text(38.6, 57.2 + line * lineHeight,
                       ContactDisplayName(text(tqContacts, "LAST_NAME"),
                                          text(tqContacts, "FIRST_NAME"),
                                          text(tqContacts, "MIDDLE_NAME"))
                           .trimmed(),
                       108.2 - 38.6);
        // The title shares the first line with the first contact, so none or one both end at 62.2,
        // while three end at 72.2.
        contactsBottom = 57.2 + std::max(1, line) * lineHeight;
    }
    sheet.line(0, contactsBottom + 0.3, 108.2, contactsBottom + 0.3);
    // One contact keeps the fixed 68.8; three contacts need 72.2 + 0.5 = 72.7, so the side rules
    // grow with the list.
    sheet.frame(std::max(68.8, contactsBottom + 0.5));

    // Violations, below the contact persons: the title row always prints.
    const double violationsTop = std::max(63.0, contactsBottom + 0.8);
    // Still counted from the top of the detail block, as nothing has advanced since. One contact
    // gives 63.0 and three give 73.0. The side rules above may reach into the title row, where
    // they fall on the same two lines.
    sheet.advance(violationsTop);
    // Printed once before the loop, so it appears without any violations too, and is not repeated
    // on pages the rows run on to.
    sheet.text(3.2, 0, QStringLiteral("VIOLATION#"), 24, 10, true);
    sheet.text(27.0, 0, QStringLiteral("TYPE"), 11, 10, true);
    sheet.text(38.4, 0, QStringLiteral("VIOLATION"), 110, 10, true);
    sheet.text(150.8, 0, QStringLiteral("CLASS"), 14, 10, true);
    sheet.text(164.8, 0, QStringLiteral("CORRECTION DUE"), 33, 10, true);
    sheet.frame(lineHeight);
    sheet.advance(lineHeight);
    Query& violations = tqViewViolations;
    for (violations.first(); !violations.eof(); violations.next()) {
        // Converted from RTF before measuring, so that the height is worked out from the text that
        // is printed.
        const QString descript = RtfText::plainText(text(violations, "DESCRIPT")).trimmed();
        // The extra 1.0 leaves half a millimetre above and below the text. A measured 9.0 gives a
        // row of 10.0, while a measured 3.3 gives 4.3 and is raised to the 5.0 the single-line
        // columns need.
        const double height = std::max(
            lineHeight,
            millimetres(ReportItem::wrappedHeight(descript, serif, 8, false, points(109.8))) + 1.0);
        // Must come after the height is known and before the first text, so that a row is never
        // split between two pages.
        sheet.band(height);
        sheet.text(3.4, 0, text(violations, "VIOLATIONNO"), 23);
        sheet.text(27.8, 0, text(violations, "CODESOURCEID"), 10);
        // Font size and width repeat those measured above; changing them in one place only would
        // make rows overlap or gape.
        sheet.wrapped(38.6, 0.5, descript, 109.8, 8);
        sheet.text(151.3, 0, text(violations, "CLASS"), 13);
        sheet.text(165.1, 0, dateText(violations, "CORRECTIONDUE", QStringLiteral("MM/dd/yyyy")),
                   32);
        // Every row draws its own piece of the side rules, so the frame carries on when the list
        // moves to a new page.
        sheet.frame(height);
        sheet.advance(height);
    }
    sheet.line(0, 0.3, frameRight, 0.3);
    sheet.advance(1.0);

    // Summary: further violations, the notice and the signatures.
    sheet.band(100.8);
    sheet.frame(100.8);
    sheet.text(label, 2.1, QStringLiteral("OTHER FIRE CODE VIOLATIONS:"), 70);
    for (const double rule : {13.5, 19.8, 26.2, 32.8, 39.2, 45.8, 52.1})
        sheet.line(label, rule, frameRight - label, rule);
    sheet.box(120.9, 53.9, 4.2, 4.0);
    sheet.text(127.8, 53.4, QStringLiteral("SEE SUPPLEMENT INSPECTION FORM"), 70);
    // The four lines start at 59.3, 63.3, 67.3 and 71.3, above the rule at 75.9; a fifth would run
    // into the signature rows.
    for (int i = 0; i < int(notice.size()); ++i)
        sheet.text(0.5, 59.3 + i * 4.0, notice.at(i), frameRight - 1, 9);
    sheet.line(0, 75.9, frameRight, 75.9);
    sheet.line(38.9, 75.9, 38.9, 89.2);
    sheet.line(128.3, 75.9, 128.3, 89.2);
    sheet.text(46.3, 76.5, QStringLiteral("COPY RECEIVED BY"), 60);
    sheet.text(136.8, 76.5, QStringLiteral("INSPECTOR"), 50);
    sheet.text(label, 83.3, QStringLiteral("PRINT NAME:"), 34);
    sheet.text(
        label, 91.8,
        QStringLiteral("SIGNATURE:  _________________________________________________________"),
        150);
    sheet.line(0, 100.8, frameRight, 100.8);
    sheet.advance(100.8);
    closeAll();
    return pages;
}

} // namespace fire
