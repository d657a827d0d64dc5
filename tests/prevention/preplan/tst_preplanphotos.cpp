// The photo page of the occupancy window: pictures added and deleted through the image
// editor with their links, eighteen of them filling the six-by-three grid, the picture
// folder stored at once, and "Open picture(s) folder" opening nothing but an existing folder
// of this computer (the stored text used to go to the shell, whatever it named).
#include "core/imaging/TfmImage.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/FileDialogs.h"
#include "prevention/preplan/OccupancyPictureFolder.h"
#include "prevention/preplan/TOccupancyPhotosPage.h"
#include "tests/prevention/preplan/PrePlanFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Encodes a single-colour picture in memory. QImage needs a device already open for writing, and
// QBuffer writes straight into the byte array, which stays empty if Qt has no JPEG writer.
QByteArray jpegOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Gives null if the window has no action of that name; the callers trigger the result directly, so
// a renamed action has to be renamed here too.
QAction* action(QWidget* window, const char* name)
{
    return window->findChild<QAction*>(QLatin1String(name));
}

} // namespace

// Unlike the list tests, init does not open the window: each test first stores what the window
// should find and then calls open itself.
class PrePlanPhotosTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void insertAndDeleteThroughTheEditor();
    void eighteenPhotosFillTheGrid();
    void chosenFolderIsStoredAtOnce();
    void onlyAFolderIsOpened_data();
    void onlyAFolderIsOpened();

private:
    // Asked for anew at each use, because the page exists only after the fixture has opened the
    // window.
    TOccupancyPhotosPage* page() { return f->pages().Photos(); }
    std::unique_ptr<test::PrePlanFixture> f;
    // One folder for the whole run, since Qt Test uses the same object for all tests; it is
    // removed together with the object.
    QTemporaryDir dir;
};

void PrePlanPhotosTest::init()
{
    f = std::make_unique<test::PrePlanFixture>();
}

void PrePlanPhotosTest::cleanup()
{
    f.reset();
}

void PrePlanPhotosTest::insertAndDeleteThroughTheEditor()
{
    f->open();
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The source is a PNG on purpose: the stored bytes are checked for JPEG further down, which
    // shows that the picture was converted.
    const QString png = dir.filePath(QStringLiteral("front.png"));
    QVERIFY(picture.save(png));
    // Answers every file dialog with this path for as long as the object lives, so no real dialog
    // opens.
    const ScopedFileAnswerer files([&](const FileRequest&) { return png; });

    // The editor is not modal: trigger returns while it is still open, so the test drives it
    // directly instead of through onNextModal.
    action(page(), "InsertNewImage1")->trigger();
    TfmImage* editor = page()->ImageForm.Window();
    QVERIFY(editor && editor->isVisible());
    ModalDriver::click(editor, QStringLiteral("sbToolBar"));
    action(editor, "tbOpen")->trigger();
    ModalDriver::type(editor, QStringLiteral("dbeDescription"), QStringLiteral("Front door"));
    ModalDriver::click(editor, QStringLiteral("bbOK"));
    QCOMPARE(f->answers.shown().size(), 0);
    // The join gives a row only if photograph and link were both stored under the same PHOTO_ID.
    // The description belongs to the link.
    QCOMPARE(f->rows(QStringLiteral("SELECT L.OCCUP_ID, L.DESCRIPTION FROM OCCUPANCYPHOTOGRAPHS L "
                                    "JOIN PHOTOGRAPHS P ON P.PHOTO_ID = L.PHOTO_ID")),
             QStringList{QStringLiteral("1|Front door")});
    const QByteArray stored =
        f->base.tdb.scalar(QStringLiteral("SELECT DIAGRAM FROM PHOTOGRAPHS")).toByteArray();
    // FF D8 is the marker that starts a JPEG; a PNG would begin with 89 50.
    QVERIFY(stored.startsWith("\xFF\xD8"));
    QVERIFY(!dmOccupancy->UpdatesPending());
    auto* view = page()->findChild<QListView*>(QStringLiteral("lvPhotos"));
    QCOMPARE(view->model()->rowCount(), 1);
    QCOMPARE(view->model()->index(0, 0).data().toString(), QStringLiteral("Front door"));

    // Deleting works on the current picture of the view, so one has to be made current first.
    view->setCurrentIndex(view->model()->index(0, 0));
    action(page(), "DeletePicture1")->trigger();
    QCOMPARE(f->answers.shown().size(), 0);
    // Both the link and the photograph must go, or the picture would remain with no occupancy
    // pointing to it.
    QCOMPARE(f->count(QStringLiteral("SELECT COUNT(*) FROM OCCUPANCYPHOTOGRAPHS")), 0);
    QCOMPARE(f->count(QStringLiteral("SELECT COUNT(*) FROM PHOTOGRAPHS")), 0);
    QCOMPARE(view->model()->rowCount(), 0);
}

// The grid is checked by geometry: the cells are collected by left and top edge, and sets drop
// repeated values, so a full grid leaves six columns and three rows.
void PrePlanPhotosTest::eighteenPhotosFillTheGrid()
{
    const QByteArray jpeg = jpegOf(640, 480);
    Database& db = Database::byName(fireDatabase);
    for (int id = 1; id <= 18; ++id) {
        // The picture is bound as a parameter because its bytes cannot stand in the SQL text. The
        // link below is plain text, where %1 is filled in twice: id 3 gets the description 'Photo
        // 3'.
        Query picture(
            fireDatabase,
            QStringLiteral("INSERT INTO PHOTOGRAPHS (PHOTO_ID, DIAGRAM) VALUES (:ID, :D)"));
        picture.paramByName(QStringLiteral("ID")).setValue(id);
        picture.paramByName(QStringLiteral("D")).setValue(jpeg);
        Transaction transaction(db);
        picture.execSql();
        f->base.tdb.exec(QStringLiteral("INSERT INTO OCCUPANCYPHOTOGRAPHS (OCCUP_ID, PHOTO_ID, "
                                        "DESCRIPTION) VALUES (1, %1, 'Photo %1')")
                             .arg(id));
        transaction.commit();
    }
    TfmEditOccupancy& window = f->open();
    // The number of columns depends on the width of the view, so the size is fixed and not left to
    // the platform.
    window.resize(1100, 640);
    // A page on a hidden tab gets no final size, so its tab is brought to the front and the events
    // are processed before measuring.
    window.Pages()->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("tsPhotos")));
    QCoreApplication::processEvents();
    auto* view = page()->findChild<QListView*>(QStringLiteral("lvPhotos"));
    // Item views put their layout off; this forces it now, so that visualRect gives final
    // positions.
    view->doItemsLayout();
    QCOMPARE(view->model()->rowCount(), 18);
    QSet<int> columns;
    QSet<int> rows;
    for (int row = 0; row < 18; ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        const QRect cell = view->visualRect(index);
        // Each cell must lie wholly inside the viewport, which means that all eighteen show
        // without scrolling.
        QVERIFY2(view->viewport()->rect().contains(cell), qPrintable(QString::number(row)));
        columns.insert(cell.left());
        rows.insert(cell.top());
        QVERIFY(!index.data(Qt::DecorationRole).value<QPixmap>().isNull());
    }
    QCOMPARE(columns.size(), 6);
    QCOMPARE(rows.size(), 3);
}

void PrePlanPhotosTest::chosenFolderIsStoredAtOnce()
{
    f->open();
    QList<FileRequest> asked;
    // Ends in a slash on purpose: the path must be stored without it, as the comparisons with
    // dir.path() show.
    const QString chosen = dir.path() + QLatin1Char('/');
    const ScopedFileAnswerer files([&](const FileRequest& request) {
        asked << request;
        return chosen;
    });
    ModalDriver::click(page(), QStringLiteral("SpeedButton2"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, FileDialogKind::Folder);
    QCOMPARE(asked.first().caption, QStringLiteral("Select Your Picture Directory"));
    // Read from the database and not from the page, before and after the edits are cancelled, to
    // show that the folder does not wait for the window's save.
    const QString stored = QStringLiteral("SELECT PICTUREPATH FROM OCCUPANCY WHERE OCCUP_ID = 1");
    QCOMPARE(f->rows(stored), QStringList{dir.path()});
    QCOMPARE(qobject_cast<QLineEdit*>(ModalDriver::child(page(), QStringLiteral("dbePicturePath")))
                 ->text(),
             dir.path());
    // Cancelling the window drops the record's edits, not the folder.
    dmOccupancy->CancelAllUpdates();
    f->close();
    QCOMPARE(f->rows(stored), QStringList{dir.path()});
}

// "folder", "file" and "missing" stand for paths built in the test; the other values are stored as
// they are.
void PrePlanPhotosTest::onlyAFolderIsOpened_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("opened");
    QTest::newRow("an existing folder") << "folder" << true;
    QTest::newRow("a file") << "file" << false;
    QTest::newRow("a web address") << "http://example.org" << false;
    QTest::newRow("a missing folder") << "missing" << false;
    QTest::newRow("a path of the old system") << "C:\\Pictures\\Acme" << false;
    QTest::newRow("a program") << "/bin/sh" << false;
}

void PrePlanPhotosTest::onlyAFolderIsOpened()
{
    QFETCH(QString, kind);
    QFETCH(bool, opened);
    QString path = kind;
    if (kind == QLatin1String("folder"))
        path = dir.path();
    else if (kind == QLatin1String("missing"))
        path = dir.filePath(QStringLiteral("gone"));
    else if (kind == QLatin1String("file")) {
        path = dir.filePath(QStringLiteral("plan.txt"));
        QFile file(path);
        // Opening for writing creates the file, so this row has a path that exists but is not a
        // folder.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Written by SQL before the window opens, because the folder dialog would not yield most of
    // these texts.
    Query write(fireDatabase,
                QStringLiteral("UPDATE OCCUPANCY SET PICTUREPATH = :P WHERE OCCUP_ID = 1"));
    write.paramByName(QStringLiteral("P")).setAsString(path);
    {
        Transaction transaction(Database::byName(fireDatabase));
        write.execSql();
        transaction.commit();
    }
    QList<QUrl> asked;
    // The replacement opener only records the address, so nothing is started on the machine
    // running the test.
    const OccupancyPictureFolder::Opener previous =
        OccupancyPictureFolder::setOpener([&](const QUrl& url) {
            asked << url;
            return true;
        });
    f->open();
    ModalDriver::click(page(), QStringLiteral("SpeedButton3"));
    // Put back before the checks: a failing QCOMPARE leaves the function at once, and the lambda
    // refers to the local list "asked".
    OccupancyPictureFolder::setOpener(previous);
    QCOMPARE(asked.size(), opened ? 1 : 0);
    if (opened) {
        QCOMPARE(asked.first(), QUrl::fromLocalFile(path));
        QCOMPARE(f->answers.shown().size(), 0);
    } else {
        // A refusal is not silent: one message appears, and it names the stored path.
        QCOMPARE(f->answers.shown().size(), 1);
        QVERIFY(f->answers.shown().first().text.contains(path));
    }
}

FIRE_TEST_MAIN(PrePlanPhotosTest)
#include "tst_preplanphotos.moc"
