// The installation step: ProgramDir names the program folder, and its Reports.ini gets only
// what it lacks (sections, the shipped reports of a section); what the department and the
// incident search keep there stays.
#include "platform/os/IniFile.h"
#include "platform/os/Registry.h"
#include "platform/report/ReportsIni.h"
#include "platform/report/ReportsInstallation.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestRegistry.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;

// Runs the installation on temporary program folders and compares the resulting Reports.ini with
// rows of expected values. Qt Test calls each _data slot first, then the slot of the same name
// once per row, which fetches the columns by name. One pair checks what is added, another that the
// original bytes survive in several encodings, and the last that an unreadable file is refused
// with a message and left as it was. The last two pairs share one sample text and a helper that
// sets up the folder.
class ReportsInstallationTest : public QObject {
    Q_OBJECT

private slots:
    void addsOnlyWhatIsMissing_data();
    void addsOnlyWhatIsMissing();
    void keepsTheFilesEncoding_data();
    void keepsTheFilesEncoding();
    void writesNothingToAFileItCannotRead_data();
    void writesNothingToAFileItCannotRead();
};

void ReportsInstallationTest::addsOnlyWhatIsMissing_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("reportFolder"); // empty: the folder beside the program
    QTest::addColumn<QStringList>("systemReports");
    QTest::newRow("only the search ordering")
        << QByteArray("[IncidentSearch]\nOrderBy=3\n") << QString()
        << QStringList{"CodeLists.rpt=Code Lists", "UserAccounts.rpt=User Accounts"};
    // The section names differ in case and inner blanks from those read below, "[default]" for
    // "Default" and "[ System ]" for "System", and must still be found. The department's own PATH
    // stays, and the shipped reports follow its own line.
    QTest::newRow("own folder and system section")
        << QByteArray("[IncidentSearch]\nOrderBy=3\n[default]\nPATH=/srv/reports\n"
                      "[ System ]\nmine.rpt=Mine\n")
        << "/srv/reports"
        << QStringList{"mine.rpt=Mine", "CodeLists.rpt=Code Lists",
                       "UserAccounts.rpt=User Accounts"};
    // The report's file name matches in spite of its case, so UserAccounts.rpt is not added a
    // second time and only CodeLists.rpt is new.
    QTest::newRow("a shipped report under the department's own title")
        << QByteArray("[IncidentSearch]\nOrderBy=3\n[System]\nuseraccounts.rpt=Who May Log On\n")
        << QString() << QStringList{"useraccounts.rpt=Who May Log On", "CodeLists.rpt=Code Lists"};
}

void ReportsInstallationTest::addsOnlyWhatIsMissing()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, reportFolder);
    QFETCH(QStringList, systemReports);
    test::TestSettings settings;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Reports.ini"));
    test::TestFiles::write(file, before);

    ReportsInstallation::install(folder.path());
    ReportsInstallation::install(folder.path()); // a second run changes nothing
    Registry registry(Registry::LocalMachine);
    QVERIFY(registry.openKey(QStringLiteral("SOFTWARE\\Orvane\\Tessaly"), false));
    QCOMPARE(registry.readString(QStringLiteral("ProgramDir")), folder.path());
    QCOMPARE(ReportsIni::path(QStringLiteral("Tessaly")), file);

    const IniFile ini(file);
    // The default of 0 makes a lost key fail here, since the file holds 3.
    QCOMPARE(ini.readInteger(QStringLiteral("IncidentSearch"), QStringLiteral("OrderBy"), 0), 3);
    QCOMPARE(ini.readString(QStringLiteral("Default"), QStringLiteral("PATH")),
             reportFolder.isEmpty() ? folder.filePath(QStringLiteral("Reports")) : reportFolder);
    QCOMPARE(ini.readString(QStringLiteral("PDF Location"), QStringLiteral("PATH")),
             folder.filePath(QStringLiteral("Pdf")));
    // A section must exist even when no report is listed in it, as with Training below.
    for (const QString& section : ReportsIni::catalogueSections())
        QVERIFY2(ini.sectionExists(section), qPrintable(section));
    QCOMPARE(ini.readSectionValues(QStringLiteral("System")), systemReports);
    QCOMPARE(ini.readSectionValues(QStringLiteral("NFIRS")),
             QStringList{QStringLiteral("IncidentsByType.rpt=Incidents by Type")});
    QCOMPARE(ini.readSectionValues(QStringLiteral("Training")), QStringList{});
    // The rows start with one, three and two sections and all end with 12, so the installation
    // adds eleven, nine or ten. A section already there counts once.
    QCOMPARE(ini.readSections().size(), 12);
}

namespace {

// The ë tells the encodings apart: one byte in Latin-1, two in UTF-8. [System] stands last and
// ends with a line break, so added reports can follow the old bytes without changing them.
const QString departmentsFile =
    QString::fromUtf8("[IncidentSearch]\r\nOrderBy=3\r\n[System]\r\nmine.rpt=Zoë's Runs\r\n");

// With the mark, "[" in little-endian UTF-16 gives FF FE 5B 00; without it, 5B 00.
QByteArray encoded(const QString& text, QStringConverter::Encoding encoding, bool mark)
{
    QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom
                                          : QStringConverter::Flag::Default);
    return encoder(text);
}

// A program folder of the test's own whose Reports.ini holds the bytes given.
struct ProgramFolder {
    explicit ProgramFolder(const QByteArray& before)
        : file(folder.filePath(QStringLiteral("Reports.ini")))
    {
        test::TestFiles::write(file, before);
    }

    test::TestSettings settings;
    // Must stay declared before file: members are initialised in this order, and file takes its
    // path from folder. The directory is deleted with this object, so the object has to outlive
    // every read of the file.
    QTemporaryDir folder;
    QString file;
};

} // namespace

void ReportsInstallationTest::keepsTheFilesEncoding_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("UTF-16, little end first, marked")
        << encoded(departmentsFile, QStringConverter::Utf16LE, true);
    QTest::newRow("UTF-16, big end first, marked")
        << encoded(departmentsFile, QStringConverter::Utf16BE, true);
    // Only the zero bytes give the encoding away here. Each character of the sample has one,
    // second in its pair in this row and first in the big-endian one.
    QTest::newRow("UTF-16 without its mark")
        << encoded(departmentsFile, QStringConverter::Utf16LE, false);
    QTest::newRow("UTF-16, big end first, without its mark")
        << encoded(departmentsFile, QStringConverter::Utf16BE, false);
    QTest::newRow("UTF-8, marked") << encoded(departmentsFile, QStringConverter::Utf8, true);
    // In Latin-1 the ë is the byte EB followed by an apostrophe, which is not valid UTF-8, so the
    // two cannot be confused.
    QTest::newRow("Latin-1") << departmentsFile.toLatin1();
}

// A file saved as "Unicode" by a Windows editor is read whole, and written back as it came,
// the department's lines kept and the shipped ones added.
void ReportsInstallationTest::keepsTheFilesEncoding()
{
    QFETCH(QByteArray, before);
    const ProgramFolder program(before);
    const QString& file = program.file;

    ReportsInstallation::install(program.folder.path());
    const IniFile ini(file);
    QCOMPARE(ini.problem(), QString());
    QCOMPARE(ini.readInteger(QStringLiteral("IncidentSearch"), QStringLiteral("OrderBy"), 0), 3);
    QCOMPARE(ini.readSectionValues(QStringLiteral("System")),
             QStringList({QString::fromUtf8("mine.rpt=Zoë's Runs"), "CodeLists.rpt=Code Lists",
                          "UserAccounts.rpt=User Accounts"}));
    const QByteArray after = test::TestFiles::read(file);
    // Comparing raw bytes shows that mark, byte order and line ends were kept, which the decoded
    // values above cannot. On failure the message shows the first 40 bytes, at three characters
    // each.
    QVERIFY2(after.startsWith(before), after.toHex(' ').left(120).constData());
    QCOMPARE(ini.readSections().size(), 12);
}

void ReportsInstallationTest::writesNothingToAFileItCannotRead_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("why");
    const QString noText = QStringLiteral("it is no text in UTF-8, UTF-16 or Latin-1");
    // The UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE, so a check of two bytes alone
    // would take this for UTF-16.
    QTest::newRow("UTF-32") << encoded(departmentsFile, QStringConverter::Utf32LE, true) << noText;
    // The length is given because the literal holds zero bytes and would otherwise end at the
    // first. They lie at offsets 8, 9 and 19, so both even and odd places have one.
    QTest::newRow("zero bytes on both sides")
        << QByteArray("[System]\0\0\nmine.rpt\0=x\n", 23) << noText;
    QTest::newRow("odd length of UTF-16")
        << encoded(departmentsFile, QStringConverter::Utf16LE, true) + QByteArray("x") << noText;
    // One zero byte, in a file of even length: no UTF-16 without its mark, which has a zero
    // in nearly every pair.
    QByteArray strayZero = departmentsFile.toUtf8();
    strayZero.insert(strayZero.indexOf("mine"), '\0');
    // The sample is 61 bytes in UTF-8 and 62 with the zero, so nothing is appended now. The step
    // keeps the length even if the sample changes, so that an odd length cannot be the cause of
    // the refusal.
    if (strayZero.size() % 2 != 0)
        strayZero.append('\n');
    QTest::newRow("one stray zero byte") << strayZero << noText;
    const QString notUtf8 =
        QStringLiteral("it starts with the mark of UTF-8 but its text is not UTF-8");
    const QByteArray utf8Mark("\xEF\xBB\xBF");
    QTest::newRow("the mark of UTF-8 before Latin-1")
        << utf8Mark + departmentsFile.toLatin1() << notUtf8;
    // Written back without its mark, this would read as the mark of UTF-16.
    QTest::newRow("the mark of UTF-8 before Latin-1 starting \"\u00fe\u00ff\"")
        << utf8Mark + QString::fromUtf8("\u00fe\u00ff; Zo\u00eb\r\n").toLatin1() +
               departmentsFile.toLatin1()
        << notUtf8;
}

void ReportsInstallationTest::writesNothingToAFileItCannotRead()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, why);
    const ProgramFolder program(before);
    const QString& file = program.file;

    // Stays empty if the installation does not throw, and the comparison below then fails.
    QString refusal;
    try {
        ReportsInstallation::install(program.folder.path());
    } catch (const std::runtime_error& e) {
        refusal = QString::fromUtf8(e.what());
    }
    QCOMPARE(refusal, file + QStringLiteral(" cannot be read: ") + why +
                          QStringLiteral("; nothing was written to it."));
    QCOMPARE(test::TestFiles::read(file), before);
    // Opening such a file does not throw; it shows no sections, so an empty list alone does not
    // mean an empty file.
    QVERIFY(IniFile(file).readSections().isEmpty());
}

FIRE_TEST_GUILESS_MAIN(ReportsInstallationTest)
#include "tst_reportsinstallation.moc"
