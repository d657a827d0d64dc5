// The site drawing: its stored stream (header, length, refused signatures), the drawing's
// items kept through a save and a read, the rules of "Kestrova Diagram Tool" for new,
// reopened and twice-saved drawings and the link the occupancy window writes, and a stored
// drawing it cannot read shown with a message and never written over.
#include "platform/data/Database.h"
#include "prevention/preplan/DrawingStream.h"
#include "prevention/preplan/SiteDrawingFormat.h"
#include "prevention/preplan/SiteDrawingScene.h"
#include "prevention/preplan/TFireDiagram.h"
#include "prevention/preplan/TfmDiagram.h"
#include "tests/prevention/preplan/PrePlanFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QGraphicsView>
#include <QtEndian>
#include <QTest>

using namespace fire;
using test::ModalDriver;

namespace {

// Writes a correct stream and then replaces its first four bytes, in little-endian order. Length
// and payload stay right, so a refusal can come only from the signature. With the default
// signature the stream is unchanged.
QByteArray storedBlob(const QByteArray& payload, quint32 signature = DrawingStream::Signature)
{
    QByteArray blob = DrawingStream::Write(payload);
    qToLittleEndian<quint32>(signature, blob.data());
    return blob;
}

// Commits before returning, so that a window opened afterwards finds the drawing.
void storeDrawing(int id, const QByteArray& blob)
{
    Query insert(fireDatabase,
                 QStringLiteral("INSERT INTO DIAGRAMS (DIAGRAM_ID, DIAGRAM) VALUES (:ID, :D)"));
    insert.paramByName(QStringLiteral("ID")).setValue(id);
    insert.paramByName(QStringLiteral("D")).setValue(blob);
    Transaction transaction(Database::byName(fireDatabase));
    insert.execSql();
    transaction.commit();
}

// Draws a rectangle with the mouse, as a user does.
void drawRectangle(QWidget* window)
{
    // The tool has to be chosen first, as it decides what the drag draws. The mouse events go to
    // the viewport, because that is the widget in which a graphics view receives them.
    window->findChild<QAction*>(QStringLiteral("tbRectangle"))->trigger();
    auto* view = window->findChild<QGraphicsView*>(QStringLiteral("gvDrawing"));
    QWidget* area = view->viewport();
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseMove(area, QPoint(120, 90));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(160, 110));
}

// QAction::trigger does nothing on a disabled action; unreadableDrawingIsKept relies on that.
void trigger(QWidget* window, const char* name)
{
    window->findChild<QAction*>(QLatin1String(name))->trigger();
}

} // namespace

// Covers three layers: the byte stream, the drawing format inside it, and the window and launcher
// that load and store both.
class SiteDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void streamHeader();
    void unreadableStreams_data();
    void unreadableStreams();
    void itemsSurviveSaveAndRead();
    void undoTakesBackTheShape();
    void newDrawingFromTheOccupancy();
    void launcherRules_data();
    void launcherRules();
    void unreadableDrawingIsKept_data();
    void unreadableDrawingIsKept();
    void missingDatabaseName();

private:
    // Reads the stored bytes straight from the table, past the window, so the tests compare what
    // was really written.
    QByteArray blobOf(int id)
    {
        return f->base.tdb
            .scalar(QStringLiteral("SELECT DIAGRAM FROM DIAGRAMS WHERE "
                                   "DIAGRAM_ID = %1")
                        .arg(id))
            .toByteArray();
    }
    std::unique_ptr<test::PrePlanFixture> f;
};

void SiteDrawingTest::init()
{
    f = std::make_unique<test::PrePlanFixture>();
}

void SiteDrawingTest::cleanup()
{
    f.reset();
}

void SiteDrawingTest::streamHeader()
{
    const QByteArray blob = DrawingStream::Write("abc");
    // The header takes twelve bytes: the signature 42 44 4f 43, then 01 00 00 00, then the length
    // 3 in little-endian order. The payload 61 62 63 follows, fifteen bytes in all.
    QCOMPARE(blob.toHex(' '), QByteArray("42 44 4f 43 01 00 00 00 03 00 00 00 61 62 63"));
    QCOMPARE(DrawingStream::Read(blob), QByteArray("abc"));
    // An empty payload is still a valid stream, a header with length zero. A blob with no bytes at
    // all is refused, see unreadableStreams_data.
    QCOMPARE(DrawingStream::Read(DrawingStream::Write(QByteArray())), QByteArray());
}

void SiteDrawingTest::unreadableStreams_data()
{
    QTest::addColumn<QByteArray>("blob");
    QByteArray longer = DrawingStream::Write("abc");
    // Byte 8 is the lowest byte of the length, so the header now announces nine bytes while three
    // follow.
    longer[8] = 9;
    // The opposite case: the length says three, but five bytes follow.
    QByteArray trailing = DrawingStream::Write("abc") + "zz";
    QTest::newRow("another signature") << storedBlob("abc", 0x12345678);
    QTest::newRow("shorter than its header") << QByteArray("BDOC\x01", 5);
    QTest::newRow("length beyond the data") << longer;
    QTest::newRow("bytes after the length") << trailing;
    QTest::newRow("empty") << QByteArray();
}

void SiteDrawingTest::unreadableStreams()
{
    QFETCH(QByteArray, blob);
    // QFAIL leaves the test, so reaching it means that the blob was accepted. All five cases must
    // give the same message.
    try {
        DrawingStream::Read(blob);
        QFAIL("read");
    } catch (const std::exception& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Invalid stream format"));
    }
}

// Puts one item of every sort into a scene, writes it, reads it into a second scene and compares
// the two.
void SiteDrawingTest::itemsSurviveSaveAndRead()
{
    SiteDrawingScene scene;
    scene.setSceneRect(0, 0, 800, 600);
    scene.addDrawnItem(new QGraphicsLineItem(10, 10, 200, 40), QStringLiteral("line"));
    scene.addDrawnItem(new QGraphicsRectItem(20, 30, 100, 50), QStringLiteral("rect"));
    scene.addDrawnItem(new QGraphicsEllipseItem(300, 30, 60, 60), QStringLiteral("ellipse"));
    auto* label = new QGraphicsSimpleTextItem(QStringLiteral("Knox box at rear door"));
    label->setPos(50, 300);
    scene.addDrawnItem(label, QStringLiteral("text"));
    // Goes through Kinds() and not a fixed list, so a new symbol is covered without a change here.
    // They stand 60 apart: the kind with value 2 is at x = 220.
    for (const SiteSymbolItem::Kind kind : SiteSymbolItem::Kinds()) {
        auto* symbol = new SiteSymbolItem(kind);
        symbol->setPos(100 + 60 * static_cast<int>(kind), 400);
        scene.addDrawnItem(symbol, QStringLiteral("symbol"));
    }
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    scene.insertPicture(picture, QPointF(500, 500));

    const QByteArray written = SiteDrawingFormat::Write(scene);
    SiteDrawingScene read;
    QVERIFY(SiteDrawingFormat::Read(written, read));
    // Four shapes, one symbol of each kind and the picture.
    QCOMPARE(read.drawnItems().size(), 4 + SiteSymbolItem::Kinds().size() + 1);
    QCOMPARE(read.sceneRect(), QRectF(0, 0, 800, 600));
    // Writing the scene just read must give the same bytes, which compares everything the format
    // stores in one step. It also means that the same scene has to be written the same way every
    // time.
    QCOMPARE(SiteDrawingFormat::Write(read), written);
    // The picture was added last and must come back last, so this depends on the order of the
    // items being kept. The cast gives null for any other type of item.
    const auto* pixmap = qgraphicsitem_cast<QGraphicsPixmapItem*>(read.drawnItems().last());
    QVERIFY(pixmap);
    QCOMPARE(pixmap->pixmap().toImage().pixelColor(5, 5), QColor(Qt::green));

    // What is not ours leaves the scene as it was.
    for (const QByteArray& foreign :
         {QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), QByteArray("{\"format\":\"other\"}"),
          QByteArray("{\"format\":\"fire-site-drawing\",\"version\":99,\"items\":[]}")})
        QVERIFY(!SiteDrawingFormat::Read(foreign, read));
    // The refused inputs were read into this filled scene, one of them with the right format name
    // but version 99. An unchanged count shows that Read does not empty the scene before it has
    // accepted the data.
    QCOMPARE(read.drawnItems().size(), 4 + SiteSymbolItem::Kinds().size() + 1);
}

void SiteDrawingTest::undoTakesBackTheShape()
{
    TfmDiagram window;
    // Database and new-drawing flag are set before the window is shown.
    window.SetDataBaseName(fireDatabase);
    window.SetNewDrawing(true);
    window.show();
    drawRectangle(&window);
    QCOMPARE(window.Scene().drawnItems().size(), 1);
    window.findChild<QAction*>(QStringLiteral("tbUndo"))->trigger();
    QCOMPARE(window.Scene().drawnItems().size(), 0);
    window.findChild<QAction*>(QStringLiteral("tbRedo"))->trigger();
    QCOMPARE(window.Scene().drawnItems().size(), 1);
}

// Goes the whole way from the button in the occupancy window to the stored row and its link, then
// opens the same drawing a second time.
void SiteDrawingTest::newDrawingFromTheOccupancy()
{
    TfmEditOccupancy& occupancy = f->open();
    QString title;
    // The handler leaves through Exit1 without using Save1, so the drawing found afterwards was
    // stored by the closing itself.
    ModalDriver::onNextModal([&](QWidget* window) {
        title = window->windowTitle();
        drawRectangle(window);
        trigger(window, "Exit1");
    });
    ModalDriver::click(&occupancy, QStringLiteral("bbDiagrams"));
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(title, QStringLiteral("Kestrova Diagram Tool"));
    const QStringList links =
        f->rows(QStringLiteral("SELECT OCCUP_ID, DIAGRAM_ID FROM OCCUPANCYDIAGRAMS"));
    QCOMPARE(links.size(), 1);
    // The row reads as occupancy|diagram, so for "1|4" section 1 gives 4.
    const int id = links.first().section(QLatin1Char('|'), 1).toInt();
    const QByteArray blob = blobOf(id);
    // The length 8 is given because the literal contains zero bytes, at which it would otherwise
    // be cut off.
    QVERIFY(blob.startsWith(QByteArray("\x42\x44\x4F\x43\x01\x00\x00\x00", 8)));
    // The length at offset 8 counts the payload alone, hence the total less the twelve bytes of
    // the header.
    QCOMPARE(qFromLittleEndian<quint32>(blob.constData() + 8),
             static_cast<quint32>(blob.size() - 12));
    QVERIFY(DrawingStream::Read(blob).contains("\"rect\""));

    // Reopened and closed: written back to the same row, the link unchanged.
    ModalDriver::onNextModal([&](QWidget* window) {
        // The modal window is known to be a TfmDiagram here. One item means that the stored
        // rectangle was loaded again.
        QCOMPARE(static_cast<TfmDiagram*>(window)->Scene().drawnItems().size(), 1);
        window->close();
    });
    ModalDriver::click(&occupancy, QStringLiteral("bbDiagrams"));
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(f->count(QStringLiteral("SELECT COUNT(*) FROM DIAGRAMS")), 1);
    QCOMPARE(f->rows(QStringLiteral("SELECT OCCUP_ID, DIAGRAM_ID FROM OCCUPANCYDIAGRAMS")), links);
    QVERIFY(DrawingStream::Read(blobOf(id)).contains("\"rect\""));
}

// A diagramId of 0 asks for a new drawing, 7 is stored by the test beforehand and 99 has no row.
// "rows" is the number of rows in DIAGRAMS afterwards.
void SiteDrawingTest::launcherRules_data()
{
    QTest::addColumn<int>("diagramId");
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("returnsId");
    QTest::addColumn<int>("rows");
    QTest::newRow("new, closed untouched: still stored") << 0 << 0 << true << 1;
    QTest::newRow("new, saved twice: one row") << 0 << 2 << true << 1;
    QTest::newRow("stored, saved twice: the same row") << 7 << 2 << true << 1;
    QTest::newRow("a row that does not exist: nothing") << 99 << 0 << false << 0;
}

void SiteDrawingTest::launcherRules()
{
    QFETCH(int, diagramId);
    QFETCH(int, saves);
    QFETCH(bool, returnsId);
    QFETCH(int, rows);
    // The stored drawing is empty but readable, so the launcher can load it and write it back.
    if (diagramId == 7) {
        SiteDrawingScene empty;
        storeDrawing(7, DrawingStream::Write(SiteDrawingFormat::Write(empty)));
    }
    ModalDriver::onNextModal([&](QWidget* window) {
        // The exit comes after the saves and may store once more; even so, there must be one row
        // and not one for each save.
        for (int i = 0; i < saves; ++i)
            trigger(window, "Save1");
        trigger(window, "Exit1");
    });
    TFireDiagram launcher;
    launcher.DataBaseName = fireDatabase;
    launcher.DiagramId = diagramId;
    // Execute returns true in all four cases, also for the row that does not exist. The outcome
    // has to be read from DiagramId, which is 0 when nothing was stored.
    QVERIFY(launcher.Execute());
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(launcher.DiagramId != 0, returnsId);
    // Saving a stored drawing must keep its key, or the links that name it would point elsewhere.
    if (diagramId == 7)
        QCOMPARE(launcher.DiagramId, 7);
    QCOMPARE(f->count(QStringLiteral("SELECT COUNT(*) FROM DIAGRAMS")), rows);
    if (returnsId)
        QVERIFY(DrawingStream::Read(blobOf(launcher.DiagramId)).contains("fire-site-drawing"));
}

// The two blobs fail at different levels: the first already in the stream header, the second only
// when its contents are read.
void SiteDrawingTest::unreadableDrawingIsKept_data()
{
    QTest::addColumn<QByteArray>("blob");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("exitMenu");
    // These eight bytes open a compound file. They are wrapped in a correct header, so the stream
    // itself is readable and the refusal comes from the drawing format.
    const QByteArray compound =
        storedBlob(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(500, '\x07'));
    QTest::newRow("another signature")
        << storedBlob("{}", 0x0BADF00D) << "Invalid stream format" << true;
    QTest::newRow("earlier program's compound file, Exit")
        << compound << "another drawing program" << true;
    QTest::newRow("earlier program's compound file, close box")
        << compound << "another drawing program" << false;
}

void SiteDrawingTest::unreadableDrawingIsKept()
{
    QFETCH(QByteArray, blob);
    QFETCH(QString, message);
    QFETCH(bool, exitMenu);
    storeDrawing(5, blob);
    f->base.tdb.exec(
        QStringLiteral("INSERT INTO OCCUPANCYDIAGRAMS (OCCUP_ID, DIAGRAM_ID) VALUES (1, 5)"));
    TfmEditOccupancy& occupancy = f->open();
    // Both start at values that the checks below reject, so the test fails if the handler did not
    // run.
    qsizetype items = -1;
    bool saveOffered = true;
    ModalDriver::onNextModal([&](QWidget* window) {
        items = static_cast<TfmDiagram*>(window)->Scene().drawnItems().size();
        saveOffered = window->findChild<QAction*>(QStringLiteral("Save1"))->isEnabled();
        // Save is tried although it should be disabled, and then the window is left by the menu or
        // the close box. None of these may write.
        trigger(window, "Save1");
        if (exitMenu)
            trigger(window, "Exit1");
        else
            window->close();
    });
    ModalDriver::click(&occupancy, QStringLiteral("bbDiagrams"));
    QVERIFY(!ModalDriver::pending());
    QCOMPARE(items, 0);
    QVERIFY(!saveOffered);
    // The drawing is reported once; trying to save and closing add no second message.
    QCOMPARE(f->answers.shown().size(), 1);
    QVERIFY2(f->answers.shown().first().text.contains(message),
             qPrintable(f->answers.shown().first().text));
    // Compared byte for byte: even rewriting the drawing in another form would count as a loss.
    QCOMPARE(blobOf(5), blob);
    QCOMPARE(f->rows(QStringLiteral("SELECT DIAGRAM_ID FROM OCCUPANCYDIAGRAMS")),
             QStringList{QStringLiteral("5")});
}

// No handler for a dialog is set here, since Execute has to throw before any window opens.
void SiteDrawingTest::missingDatabaseName()
{
    TFireDiagram launcher;
    try {
        launcher.Execute();
        QFAIL("ran");
    } catch (const std::exception& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Missing DatabaseName"));
    }
}

FIRE_TEST_MAIN(SiteDrawingTest)
#include "tst_sitedrawing.moc"
