// "Edit Image" over a photo dataset as the occupancy window uses it: a new photo row started,
// a PNG opened, rotated and stored as JPEG, the caller's save step run once; read-only
// without the editing buttons; a second run replacing the window; the caller's data going
// away while the window is open (it used to keep using freed data sources); scanning without
// a scanner.
#include "core/imaging/ImageScanner.h"
#include "core/imaging/PictureBox.h"
#include "core/imaging/SaneScanner.h"
#include "core/imaging/TfmImage.h"
#include "core/imaging/TImageEditor.h"
#include "core/imaging/TImageForm.h"
#include "core/remarks/TdmSystem.h"
#include "core/util/DataHelpers.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetHelpers.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Messages.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TestRegistry.h"
#include "tests/support/WindowTestFixture.h"

#include <QAction>
#include <QImageReader>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Offers whatever a test puts into "attached" and notes the device of each scan, so a test can
// tell whether a scan took place and from where.
class StandInScanner : public ImageScanner {
public:
    QList<ScannerDevice> attached;
    QStringList scannedFrom;
    QList<ScannerDevice> devices() override { return attached; }
    QImage scan(const QString& device) override
    {
        scannedFrom << device;
        // 30 x 50 is the size scanning() looks for in the editor afterwards.
        QImage page(30, 50, QImage::Format_RGB32);
        page.fill(Qt::gray);
        return page;
    }
};

// Throws for a missing button, since QVERIFY cannot be used in a function that returns a value.
// Triggering the action works even while the toolbar is hidden, so some tests never open the
// toolbar.
QAction* button(QWidget* window, const char* name)
{
    auto* action = window->findChild<QAction*>(QLatin1String(name));
    if (!action)
        throw std::runtime_error(std::string("no toolbar button ") + name);
    return action;
}

} // namespace

class ImageEditorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void okStoresTheRotatedPictureAsJpeg();
    void readOnlyHidesTheEditingButtons_data();
    void readOnlyHidesTheEditingButtons();
    void aSecondRunReplacesTheWindow();
    void theCallersDataGoingAwayClosesTheWindow_data();
    void theCallersDataGoingAwayClosesTheWindow();
    void cancelDropsTheEdits();
    void withoutDataSourcesNothingOpens();
    void scanning_data();
    void scanning();
    void theAttachedScannersOfAnEmptyConfiguration();
    void aPictureTooLargeIsNamedBySize();
    void aPictureJpegCannotHoldIsRefusedAndTheStoredOneKept();

private:
    // The launcher over the photos of the module and the description dataset.
    void bind(TImageForm& form);
    QString writePng(int width, int height);

    test::WindowTestFixture fixture;
    std::unique_ptr<TdmSystem> dm;
    std::unique_ptr<ClientDataSet> descriptions;
    // Points at "descriptions" without owning it, so cleanup() releases it first.
    std::unique_ptr<DataSource> dsDescriptions;
    QTemporaryDir dir;
    // How often the caller's save step ran since init().
    int saves = 0;
};

// The fixture starts before the data module is made and, in cleanup(), stops after it is gone.
void ImageEditorTest::init()
{
    fixture.start();
    dm = std::make_unique<TdmSystem>();
    dm->tqPhotos.open();
    // The description lives in a dataset built in memory, separate from the photo module, so a
    // test can take away one and leave the other.
    descriptions = std::make_unique<ClientDataSet>();
    descriptions->setObjectName(QStringLiteral("taDescriptions"));
    descriptions->addField(QStringLiteral("DESCRIPTION"), FieldType::VarChar, 100);
    descriptions->createDataSet();
    dsDescriptions = std::make_unique<DataSource>(descriptions.get());
    saves = 0;
}

// theCallersDataGoingAwayClosesTheWindow() may have released dsDescriptions or dm already;
// resetting an empty pointer does nothing.
void ImageEditorTest::cleanup()
{
    dsDescriptions.reset();
    descriptions.reset();
    dm.reset();
    fixture.stop();
}

// The form receives plain pointers and a lambda that uses this object, so the form does not keep
// the data alive.
void ImageEditorTest::bind(TImageForm& form)
{
    form.ImageDatasource = &dm->dsPhotos;
    form.ImageDataField = QStringLiteral("DIAGRAM");
    form.DescDataSource = dsDescriptions.get();
    form.DescDataField = QStringLiteral("DESCRIPTION");
    // Counts the call before saving, and posts the photo only. That the description is posted too
    // is the window's own work.
    form.SaveStep = [this] {
        ++saves;
        PostAndApply(&dm->dsPhotos);
    };
}

// Writes a transparent picture with one red corner; the suffix makes it a PNG. The file name is
// fixed, so a second call replaces the earlier picture and returns the same path.
QString ImageEditorTest::writePng(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixelColor(0, 0, Qt::red);
    const QString path = dir.filePath(QStringLiteral("hydrant.png"));
    image.save(path);
    return path;
}

void ImageEditorTest::okStoresTheRotatedPictureAsJpeg()
{
    const QString png = writePng(40, 20);
    QList<FileRequest> asked;
    // Answers the file dialog for as long as "files" is in scope, and keeps the requests so that
    // their kind and filter can be checked.
    const ScopedFileAnswerer files([&](const FileRequest& request) {
        asked << request;
        return png;
    });
    TImageForm form;
    bind(form);
    QVERIFY(form.Execute());
    TfmImage* window = form.Window();
    QVERIFY(window && window->isVisible());
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), QStringLiteral("Edit Image"));
    // No photo yet: a new row, with its key drawn.
    QCOMPARE(dm->tqPhotos.state(), DataSetState::Insert);
    // Taken while the row is still unposted; the query after OK finds the stored picture by this
    // key.
    const int photoId = integer(dm->tqPhotos, "PHOTO_ID");
    QVERIFY(photoId > 0);

    ModalDriver::click(window, QStringLiteral("sbToolBar"));
    // isHidden() looks at the toolbar's own state, whatever its parents show.
    QVERIFY(!window->findChild<QWidget*>(QStringLiteral("tbPicture"))->isHidden());
    button(window, "tbOpen")->trigger();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, FileDialogKind::Open);
    QVERIFY(asked.first().filter.startsWith(QStringLiteral("all images|*.jpg;*.bmp;*.gif;*.tif")));
    button(window, "tbRotate")->trigger();
    ModalDriver::type(window, QStringLiteral("dbeDescription"), QStringLiteral("North side"));
    ModalDriver::click(window, QStringLiteral("bbOK"));

    // Nothing was reported to the user on the way.
    QCOMPARE(fixture.answers->shown().size(), 0);
    QVERIFY(!window->isVisible());
    QCOMPARE(saves, 1);
    // Read from the database rather than the dataset, so the picture must really have been saved.
    const QByteArray stored =
        fixture.tdb
            ->scalar(
                QStringLiteral("SELECT DIAGRAM FROM PHOTOGRAPHS WHERE PHOTO_ID = %1").arg(photoId))
            .toByteArray();
    // FF D8 are the two bytes that begin every JPEG, so the PNG was converted and not stored as it
    // was.
    QVERIFY(stored.startsWith("\xFF\xD8"));
    const QImage read = QImage::fromData(stored, "JPG");
    // A quarter turn swaps the sides: 40 x 20 becomes 20 x 40.
    QCOMPARE(read.size(), QSize(20, 40));
    // The save step does not touch this dataset, so its return to browsing shows that OK posted
    // it.
    QCOMPARE(descriptions->state(), DataSetState::Browse);
    QCOMPARE(text(*descriptions, "DESCRIPTION"), QStringLiteral("North side"));
}

void ImageEditorTest::readOnlyHidesTheEditingButtons_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("editable") << false;
    QTest::newRow("read-only") << true;
}

void ImageEditorTest::readOnlyHidesTheEditingButtons()
{
    QFETCH(bool, readOnly);
    TImageForm form;
    bind(form);
    form.IsReadOnly = readOnly;
    QVERIFY(form.Execute());
    TfmImage* window = form.Window();
    // An action's isVisible() is its own setting and does not depend on the toolbar being open, so
    // the toolbar need not be shown first.
    for (const char* name : {"tbThumbnails", "tbCut", "tbFlip", "tbOpen", "tbPaste", "tbRotate",
                             "tbScan", "tbScanSelect"})
        QVERIFY2(button(window, name)->isVisible() == !readOnly, name);
    QCOMPARE(qobject_cast<QLineEdit*>(ModalDriver::child(window, QStringLiteral("dbeDescription")))
                 ->isReadOnly(),
             readOnly);
    // Read-only puts nothing into edit, so OK finds nothing to store.
    QCOMPARE(dm->tqPhotos.isEditing(), !readOnly);
    ModalDriver::click(window, QStringLiteral("bbOK"));
    // When editable, opening the window has already started a new row, so OK saves it even though
    // nothing was typed: one save and one row.
    QCOMPARE(saves, readOnly ? 0 : 1);
    QCOMPARE(fixture.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM PHOTOGRAPHS")).toInt(),
             readOnly ? 0 : 1);
}

void ImageEditorTest::aSecondRunReplacesTheWindow()
{
    TImageForm form;
    bind(form);
    QVERIFY(form.Execute());
    // QPointer turns null when its object is deleted. The check after the second Execute()
    // therefore proves that the first window is destroyed by then, not merely hidden.
    QPointer<TfmImage> first = form.Window();
    ModalDriver::type(first, QStringLiteral("dbeDescription"), QStringLiteral("East"));
    QVERIFY(form.Execute());
    QVERIFY(!first);
    TfmImage* second = form.Window();
    QVERIFY(second && second->isVisible());
    // The rows stayed in edit; the new window shows their unposted values.
    QCOMPARE(dm->tqPhotos.state(), DataSetState::Insert);
    QVERIFY(descriptions->isEditing());
    // "East" was typed into the first window and never posted, so the second one can only show it
    // from the dataset still in edit.
    QCOMPARE(qobject_cast<QLineEdit*>(ModalDriver::child(second, QStringLiteral("dbeDescription")))
                 ->text(),
             QStringLiteral("East"));
}

void ImageEditorTest::theCallersDataGoingAwayClosesTheWindow_data()
{
    QTest::addColumn<bool>("moduleGoes");
    QTest::newRow("the description's data source") << false;
    QTest::newRow("the photo data module") << true;
}

void ImageEditorTest::theCallersDataGoingAwayClosesTheWindow()
{
    QFETCH(bool, moduleGoes);
    TImageForm form;
    bind(form);
    QVERIFY(form.Execute());
    // Held by QPointer to tell closing from deleting: the window must still exist afterwards but
    // no longer be visible.
    QPointer<TfmImage> window = form.Window();
    ModalDriver::type(window, QStringLiteral("dbeDescription"), QStringLiteral("West"));
    // Releasing dm takes the photo dataset along with its data source. In the other case only the
    // data source goes, and the description dataset stays behind to be checked.
    if (moduleGoes)
        dm.reset();
    else
        dsDescriptions.reset();
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    // What is still there had its edit cancelled.
    QVERIFY(!descriptions->isEditing());
    // With the module gone there is no photo dataset left to look at. Otherwise the cancelled
    // insert must leave it browsing and empty.
    if (!moduleGoes) {
        QCOMPARE(dm->tqPhotos.state(), DataSetState::Browse);
        QVERIFY(dm->tqPhotos.isEmpty());
    }
    // OK pressed on the closed window touches no freed data.
    ModalDriver::click(window, QStringLiteral("bbOK"));
    // The save step uses dm, which is null in one of the two cases, so it must not run.
    QCOMPARE(saves, 0);
}

// Changes both the picture and the description, so that Cancel has an edit to drop in each
// dataset.
void ImageEditorTest::cancelDropsTheEdits()
{
    const QString png = writePng(8, 8);
    const ScopedFileAnswerer files([&](const FileRequest&) { return png; });
    TImageForm form;
    bind(form);
    QVERIFY(form.Execute());
    TfmImage* window = form.Window();
    button(window, "tbOpen")->trigger();
    ModalDriver::type(window, QStringLiteral("dbeDescription"), QStringLiteral("South"));
    ModalDriver::click(window, QStringLiteral("bbCancel"));
    QVERIFY(!window->isVisible());
    QCOMPARE(saves, 0);
    QVERIFY(dm->tqPhotos.isEmpty());
    QVERIFY(descriptions->isEmpty());
    QCOMPARE(fixture.tdb->scalar(QStringLiteral("SELECT COUNT(*) FROM PHOTOGRAPHS")).toInt(), 0);
}

void ImageEditorTest::withoutDataSourcesNothingOpens()
{
    TImageForm form;
    bind(form);
    // One missing setting is enough: the data sources and the image field stay bound, and still no
    // window is created.
    form.DescDataField.clear();
    QVERIFY(!form.CanEdit());
    QVERIFY(!form.Execute());
    QVERIFY(!form.Window());
}

void ImageEditorTest::scanning_data()
{
    QTest::addColumn<int>("scanners");
    QTest::addColumn<QStringList>("messages");
    // An invalid size stands for "no picture".
    QTest::addColumn<QSize>("picture");
    QTest::newRow("no scanner") << 0 << QStringList{QStringLiteral("No scanner was found.")}
                                << QSize();
    QTest::newRow("one scanner") << 1 << QStringList{} << QSize(30, 50);
}

void ImageEditorTest::scanning()
{
    QFETCH(int, scanners);
    QFETCH(QStringList, messages);
    QFETCH(QSize, picture);
    StandInScanner scanner;
    for (int i = 0; i < scanners; ++i)
        scanner.attached.append({QStringLiteral("test:%1").arg(i), QStringLiteral("Flatbed")});
    // setActive() hands back the previous scanner. It is restored before the comparisons because a
    // failed QCOMPARE leaves the function at once, and the active scanner would then point at a
    // destroyed local object.
    ImageScanner* previous = ImageScanner::setActive(&scanner);
    TImageForm form;
    bind(form);
    QVERIFY(form.Execute());
    TfmImage* window = form.Window();
    button(window, "tbScanSelect")->trigger();
    button(window, "tbScan")->trigger();
    ImageScanner::setActive(previous);
    QStringList shown = fixture.texts();
    // Choosing a scanner and scanning each report the missing scanner, so the message is expected
    // twice; with one scanner neither button shows a message.
    QCOMPARE(shown, messages + messages);
    // An empty image has the size 0 x 0, while a default QSize is -1 x -1, hence the conversion.
    QCOMPARE(window->Editor()->Picture()->image().size(),
             picture.isValid() ? picture : QSize(0, 0));
    // Choosing a scanner must not scan. With one scanner the two buttons together make one scan,
    // with none they make none; the count fits these two cases and would not fit two scanners.
    QCOMPARE(scanner.scannedFrom.size(), scanners);
}

void ImageEditorTest::theAttachedScannersOfAnEmptyConfiguration()
{
    // No backend configured: SANE finds no device, and says so without failing.
    QTemporaryDir config;
    // SANE looks for its configuration in this directory, and an empty one names no backend, so
    // the result does not depend on the machine's scanners. It is set before the scanner object is
    // made.
    qputenv("SANE_CONFIG_DIR", config.path().toLocal8Bit());
    SaneScanner attached;
    QVERIFY(attached.devices().isEmpty());
    qunsetenv("SANE_CONFIG_DIR");
}

// Such a picture used to be refused as "holds no picture this editor can read".
void ImageEditorTest::aPictureTooLargeIsNamedBySize()
{
    // 1200 x 1000 is 1.2 million pixels; at 4 bytes each that is 4.8 million bytes, above the 4
    // megabytes allowed below.
    const QString png = writePng(1200, 1000);
    // The limit holds for the whole process, so it is kept here and put back right after the
    // picture is opened, before a failing check could leave the test.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(4); // megabytes: one million pixels
    const ScopedFileAnswerer files([&](const FileRequest&) { return png; });
    TImageForm form;
    bind(form);
    QVERIFY(form.Execute());
    TfmImage* window = form.Window();
    ModalDriver::click(window, QStringLiteral("sbToolBar"));
    button(window, "tbOpen")->trigger();
    QImageReader::setAllocationLimit(limit);
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().text,
             QStringLiteral("The picture in %1 is 1200 x 1000 pixels, larger than this editor "
                            "can open (at most 1 million pixels).")
                 .arg(QDir::toNativeSeparators(png)));
    // Ends the edit that Execute() started, so that no new row is left pending.
    ModalDriver::click(window, QStringLiteral("bbCancel"));
}

void ImageEditorTest::aPictureJpegCannotHoldIsRefusedAndTheStoredOneKept()
{
    // Not const, and captured by reference: the answerer returns whatever "path" holds when the
    // dialog is asked, so the second opening gets the wide picture.
    QString path = writePng(40, 20);
    const ScopedFileAnswerer files([&](const FileRequest&) { return path; });
    TImageForm form;
    bind(form);
    QVERIFY(form.Execute());
    ModalDriver::click(form.Window(), QStringLiteral("sbToolBar"));
    button(form.Window(), "tbOpen")->trigger();
    ModalDriver::click(form.Window(), QStringLiteral("bbOK"));
    // Built after the first OK, with the key of the row just saved; both reads of the stored
    // picture use it.
    const QString stored = QStringLiteral("SELECT DIAGRAM FROM PHOTOGRAPHS WHERE PHOTO_ID = %1")
                               .arg(integer(dm->tqPhotos, "PHOTO_ID"));
    const QByteArray before = fixture.tdb->scalar(stored).toByteArray();
    QVERIFY(before.startsWith("\xFF\xD8"));

    // One pixel wider than a JPEG's side can be: opened, it is refused and nothing changes.
    path = writePng(PictureBox::MaxSide + 1, 2);
    QVERIFY(form.Execute());
    TfmImage* window = form.Window();
    ModalDriver::click(window, QStringLiteral("sbToolBar"));
    button(window, "tbOpen")->trigger();
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.answers->shown().first().text,
             QStringLiteral("The picture is 65501 x 2 pixels; a stored picture is at most 65500 "
                            "pixels wide and 65500 pixels high."));
    // The count stays at one, so OK adds no message of its own. The stored bytes must be
    // identical, which fails if the refused picture had reached the field.
    ModalDriver::click(window, QStringLiteral("bbOK"));
    QCOMPARE(fixture.answers->shown().size(), 1);
    QCOMPARE(fixture.tdb->scalar(stored).toByteArray(), before);
}

FIRE_TEST_MAIN(ImageEditorTest)
#include "tst_imageeditor.moc"
