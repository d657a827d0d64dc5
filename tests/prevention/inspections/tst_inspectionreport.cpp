// The inspection report as printed, read back from its PDF: the header data and the address
// lines, the standpipe text, the contact line, the violations' title row with and without
// violations, a long code text that wraps with the notice still following, and chapters
// such as "1A" that used to break the queries.
#include "prevention/inspections/TfmFireInspectionReport.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "tests/prevention/inspections/InspectionFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace fire;

namespace {

// Every line of the report's pages.
QStringList printed(int inspectionNo)
{
    // The directory and the PDF are deleted on return, so the text has to be read out before that.
    // Pages are joined into one list, which keeps the checks independent of page breaks.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("inspection.pdf"));
    TfmFireInspectionReport report;
    if (!report.LayOut(inspectionNo).writePdf(file))
        qFatal("the report was not written");
    QStringList lines;
    for (const QStringList& page : test::PdfText::pages(file))
        lines << page;
    return lines;
}

// Looks within single lines, so a text that the layout breaks over two lines is not found.
bool hasLine(const QStringList& lines, const QString& part)
{
    for (const QString& line : lines)
        if (line.contains(part))
            return true;
    return false;
}

} // namespace

// Each test adjusts the fixture's data, has inspection 5 laid out and written as a PDF, and
// searches the text read back.
class InspectionReportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void header();
    void standpipe_data();
    void standpipe();
    void violations();
    void noViolations();

private:
    std::unique_ptr<test::InspectionFixture> fixture;
};

void InspectionReportTest::init()
{
    fixture = std::make_unique<test::InspectionFixture>();
    fixture->addInspection(5, QStringLiteral("2019-03-07 09:15:00"));
    // These values return in the header test: the fee of 12.5 as $12.50, and the finish with its
    // seconds as 11:45:30.
    fixture->occupancy.tdb.exec(
        QStringLiteral("UPDATE INSPECTIONS SET FEE = 12.5, HOURSOFINSPECTION = 2.5, "
                       "DATECOMPLETED = '2019-03-07 11:45:30' WHERE INSPECTIONNO = 5"));
}

void InspectionReportTest::cleanup()
{
    fixture.reset();
}

void InspectionReportTest::header()
{
    // The contact is added before the report is laid out, and its three parts must come out as
    // last name, comma, first name and initial.
    fixture->addContact(1, QStringLiteral("DOE"), QStringLiteral("JANE"), QStringLiteral("Q"));
    const QStringList lines = printed(5);
    QVERIFY(hasLine(lines, QStringLiteral("FIRE MARSHAL'S SAFETY INSPECTION REPORT")));
    QVERIFY(hasLine(lines, QStringLiteral("DATE OF INSPECTION: 03/07/2019")));
    QVERIFY(hasLine(lines, QStringLiteral("INSPECTION NUMBER: 5")));
    QVERIFY(hasLine(lines, QStringLiteral("OCCUPANT NAME: ACME HARDWARE")));
    QVERIFY(hasLine(lines, QStringLiteral("RALEIGH, NC 27601")));
    QVERIFY(hasLine(lines, QStringLiteral("BILL: $12.50")));
    QVERIFY(hasLine(lines, QStringLiteral("START: 09:15:00")));
    QVERIFY(hasLine(lines, QStringLiteral("FINISH: 11:45:30")));
    QVERIFY(hasLine(lines, QStringLiteral("DOE, JANE Q")));
}

void InspectionReportTest::standpipe_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("dry") << "2"
                         << "STANDPIPE: Dry";
    QTest::newRow("wet") << "1"
                         << "STANDPIPE: Wet";
    // A value other than the two codes above is printed as it stands, and an empty one leaves the
    // label alone.
    QTest::newRow("as stored") << "X"
                               << "STANDPIPE: X";
    QTest::newRow("none") << ""
                          << "STANDPIPE:";
}

void InspectionReportTest::standpipe()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // There is no WHERE, so the value goes to whichever occupancy the inspection belongs to.
    fixture->occupancy.tdb.exec(
        QStringLiteral("UPDATE OCCUPANCY SET STANDPIPE = '%1'").arg(stored));
    const QStringList lines = printed(5);
    QString line;
    for (const QString& l : lines)
        if (l.contains(QStringLiteral("STANDPIPE:")))
            line = l;
    // Cuts off what shares the line to the left of the label. If no line had the label, the text
    // is empty and the comparison fails.
    QCOMPARE(line.mid(line.indexOf(QStringLiteral("STANDPIPE:"))).trimmed(), shown);
}

void InspectionReportTest::violations()
{
    QString longText;
    // Forty words, word0 to word39, are too long for one line and force the wrap.
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("word%1 ").arg(i);
    fixture->occupancy.tdb.exec(
        QStringLiteral("UPDATE INSPECTIONCODES SET DESCRIPT = '%1' WHERE CODE = '1A.1'")
            .arg(longText.trimmed()));
    // The chapter of this code has a letter in it, so the report's queries cannot treat it as a
    // number.
    fixture->addViolation(5, 70, QStringLiteral("1A.1"));
    const QStringList lines = printed(5);
    QVERIFY(hasLine(lines, QStringLiteral("VIOLATION# TYPE VIOLATION CLASS CORRECTION DUE")));
    QVERIFY(hasLine(lines, QStringLiteral("1A.1 IFC word0")));
    // The text breaks into lines: its last word is on a later line than its first.
    int first = -1;
    int last = -1;
    int notice = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(QStringLiteral("word0 ")))
            first = i;
        if (lines.at(i).contains(QStringLiteral("word39")))
            last = i;
        if (lines.at(i).contains(QStringLiteral("SEPERATED AND DISTINCT OFFENSE")))
            notice = i;
    }
    QVERIFY(first >= 0);
    QVERIFY(last > first);
    // The notice must move down with the wrapped text and still come after its last line.
    QVERIFY(notice > last);
}

// The title row, contact heading and closing notice are printed even if the inspection has no
// violations.
void InspectionReportTest::noViolations()
{
    const QStringList lines = printed(5);
    QVERIFY(hasLine(lines, QStringLiteral("VIOLATION# TYPE VIOLATION CLASS CORRECTION DUE")));
    QVERIFY(hasLine(lines, QStringLiteral("CONTACT PERSON(s):")));
    QVERIFY(hasLine(lines, QStringLiteral("WHOEVER FAILS TO COMPLY")));
}

// As the test class is defined in this source file, its moc output has to be included below.
FIRE_TEST_MAIN(InspectionReportTest)
#include "tst_inspectionreport.moc"
