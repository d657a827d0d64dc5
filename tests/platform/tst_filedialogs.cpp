// The file dialogs and the user's data folder: one test answerer stands in for every kind of
// dialog (save, open, folder) and learns which was asked, and the folders made under the
// user's data folder are closed to everyone but their owner, as the settings folder is.
#include "platform/os/UserDataFolder.h"
#include "platform/ui/FileDialogs.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;

// Checks FileDialogs with a ScopedFileAnswerer in place of a real dialog, and UserDataFolder
// inside a temporary home. init() points XDG_DATA_HOME at a fresh directory before each test and
// cleanup() takes it away again, so the folder tests can make folders and change modes apart from
// the user's own data. The data slots fill the table for the slot of the same name. Declaring the
// metatype here lets a FileDialogKind be a column of such a table.
Q_DECLARE_METATYPE(fire::FileDialogKind)

namespace {

// QFileInfo::permissions() also sets Qt's separate bits for the current user. Masking with these
// nine leaves owner, group and other, which can be compared with a plain mode.
constexpr QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QFile::Permissions mode(const QString& path)
{
    return QFileInfo(path).permissions() & modeBits;
}

} // namespace

class FileDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theAnswererStandsInForEveryDialog_data();
    void theAnswererStandsInForEveryDialog();
    void answerersNest();
    void foldersMadeAreTheOwnersOnly_data();
    void foldersMadeAreTheOwnersOnly();
    void aFolderOutsideCannotBeNamed();

private:
    // Its destructor removes the directory with whatever the test made in it.
    std::unique_ptr<QTemporaryDir> home;
};

void FileDialogsTest::init()
{
    home = std::make_unique<QTemporaryDir>();
    // The share folder is only named here, not made, so the first-use rows start without a data
    // folder.
    qputenv("XDG_DATA_HOME", (home->path() + QStringLiteral("/share")).toUtf8());
}

void FileDialogsTest::cleanup()
{
    qunsetenv("XDG_DATA_HOME");
    home.reset();
}

void FileDialogsTest::theAnswererStandsInForEveryDialog_data()
{
    QTest::addColumn<FileDialogKind>("kind");
    QTest::addColumn<QString>("answer");

    QTest::newRow("save") << FileDialogKind::Save << "/tmp/out.txt";
    QTest::newRow("open") << FileDialogKind::Open << "/tmp/in.txt";
    QTest::newRow("folder") << FileDialogKind::Folder << "/tmp";
    // A cancelled dialog's answer must come back as it is, not replaced by the proposed path.
    QTest::newRow("open cancelled") << FileDialogKind::Open << "";
    QTest::newRow("folder cancelled") << FileDialogKind::Folder << "";
}

void FileDialogsTest::theAnswererStandsInForEveryDialog()
{
    QFETCH(FileDialogKind, kind);
    QFETCH(QString, answer);
    QList<FileRequest> asked;
    // Keeps a copy of each request for the checks below. The lambda holds references to asked and
    // answer, which are declared earlier and so outlive the answerer.
    ScopedFileAnswerer answering([&](const FileRequest& request) {
        asked << request;
        return answer;
    });
    FileRequest request;
    request.caption = QStringLiteral("Choose");
    request.proposedPath = QStringLiteral("/tmp/proposed");
    request.filter = QStringLiteral("Text Files (*.txt)|*.txt");
    // The kind a caller leaves in the request does not matter: the dialog asked for sets it.
    request.kind = kind == FileDialogKind::Save ? FileDialogKind::Folder : FileDialogKind::Save;
    QString chosen;
    switch (kind) {
    case FileDialogKind::Save:
        chosen = FileDialogs::saveFileName(nullptr, request);
        break;
    case FileDialogKind::Open:
        chosen = FileDialogs::openFileName(nullptr, request);
        break;
    case FileDialogKind::Folder:
        chosen = FileDialogs::folderName(nullptr, request);
        break;
    }
    QCOMPARE(chosen, answer);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, kind);
    QCOMPARE(asked.first().caption, request.caption);
    QCOMPARE(asked.first().proposedPath, request.proposedPath);
    QCOMPARE(asked.first().filter, request.filter);
}

void FileDialogsTest::answerersNest()
{
    ScopedFileAnswerer outer([](const FileRequest&) { return QStringLiteral("outer"); });
    {
        ScopedFileAnswerer inner([](const FileRequest&) { return QStringLiteral("inner"); });
        QCOMPARE(FileDialogs::folderName(nullptr, {}), QStringLiteral("inner"));
    }
    // Leaving the block must bring the outer answerer back, not leave the dialogs without one.
    QCOMPARE(FileDialogs::openFileName(nullptr, {}), QStringLiteral("outer"));
}

void FileDialogsTest::foldersMadeAreTheOwnersOnly_data()
{
    QTest::addColumn<bool>("dataFolderExists");
    QTest::addColumn<QString>("name");

    QTest::newRow("first use") << false << "IncidentErrors";
    QTest::newRow("data folder there") << true << "NoActivity";
    QTest::newRow("nested") << false << "Reports/2013";
}

void FileDialogsTest::foldersMadeAreTheOwnersOnly()
{
    QFETCH(bool, dataFolderExists);
    QFETCH(QString, name);
    // A folder the user made by hand keeps the mode it was given.
    const QFile::Permissions byHand = ownerOnly | QFile::ReadGroup | QFile::ExeGroup;
    if (dataFolderExists) {
        QVERIFY(QDir().mkpath(UserDataFolder::path()));
        // The mode is set outright, since what mkpath() gives depends on the umask. Its group bits
        // differ from ownerOnly, so a reset by ensureSubfolder() would show.
        QVERIFY(QFile::setPermissions(UserDataFolder::path(), byHand));
    }
    const QString folder = UserDataFolder::ensureSubfolder(name);
    QCOMPARE(folder, UserDataFolder::path() + QLatin1Char('/') + name);
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(mode(UserDataFolder::path()), dataFolderExists ? byHand : ownerOnly);
    // Climbs from the folder to the data folder, leaving that one out: for Reports/2013 it checks
    // Reports/2013, then Reports. The comparison of paths above ends the test on a mismatch, so
    // the climb is sure to arrive.
    for (QString made = folder; made != UserDataFolder::path(); made = QFileInfo(made).path())
        QCOMPARE(mode(made), ownerOnly);
    // Asking again finds the folder.
    QCOMPARE(UserDataFolder::ensureSubfolder(name), folder);
}

void FileDialogsTest::aFolderOutsideCannotBeNamed()
{
    // A name that climbs out of the data folder gets no path back, and the next check sees that no
    // folder was made beside it either.
    QCOMPARE(UserDataFolder::ensureSubfolder(QStringLiteral("../elsewhere")), QString());
    QVERIFY(!QFileInfo::exists(QFileInfo(UserDataFolder::path()).path() +
                               QStringLiteral("/elsewhere")));
}

FIRE_TEST_MAIN(FileDialogsTest)
#include "tst_filedialogs.moc"
