// The occupancy window with a full pre-plan: an occupancy with 20 rows in every list, 10
// contacts and 18 photographs of 640 x 480, shown with every page filled; and a site drawing
// of 1,000 items read into "Kestrova Diagram Tool" and saved.
// Targets: the window under 300 ms; the drawing's load under 200 ms and save under 200 ms.
// Run by hand: ninja -C build bench_occupancywindow &&
//   QT_QPA_PLATFORM=offscreen build/bench/bench_occupancywindow
#include "bench/FreshDatabase.h"
#include "bench/Timings.h"
#include "platform/data/Query.h"
#include "prevention/occupancy/OccupancyModules.h"
#include "prevention/occupancy/TdmOccupancy.h"
#include "prevention/occupancy/TfmEditOccupancy.h"
#include "prevention/preplan/DrawingStream.h"
#include "prevention/preplan/SiteDrawingFormat.h"
#include "prevention/preplan/SiteDrawingScene.h"
#include "prevention/preplan/TfmDiagram.h"

#include <cstdio>
#include <QApplication>
#include <QBuffer>
#include <QGraphicsItem>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Also the number of codes made under each title, so that list row i can refer to code i.
constexpr int listRows = 20;
constexpr int contacts = 10;
constexpr int photos = 18;
constexpr int drawingItems = 1000;

// Runs one statement with values from a map that several statements can share. A name that the
// statement does not use is skipped: the hazards insert in fill takes ID from the row map and
// ignores CODE.
void run(const QString& database, const QString& sql, const QVariantMap& values = {})
{
    fire::Query statement(database, sql);
    // Each statement takes the values it names.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (fire::Param* param = statement.params().find(it.key()))
            param->setValue(it.value());
    statement.execSql();
}

// Makes a 640 x 480 JPEG in memory. The seed shifts the red and green gradients, so the pictures
// differ: seed 1 starts at red 13 and green 7, seed 2 at 26 and 14. The x ^ y pattern in blue adds
// detail, so that the file does not shrink to that of a flat colour.
QByteArray photoJpeg(int seed)
{
    QImage image(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x + seed * 13) % 256, (y + seed * 7) % 256, (x ^ y) % 256));
    QByteArray bytes;
    // The buffer writes straight into bytes, so the array must outlive it and holds the finished
    // file once save returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// One occupancy (key 1) with its code lists, pre-plan rows, contacts and photographs.
void fill(fire::Database& db)
{
    const QString d = db.name();
    // Covers all the rows below. The parent rows (ZIP code, location, name, occupancy) go in
    // before the lists that refer to them by key 1.
    fire::Transaction transaction(db);
    run(d, QStringLiteral("INSERT INTO ZIP_CODE (ZIP_CODE, CITY, STATE) VALUES ('27601', "
                          "'RALEIGH', 'NC')"));
    run(d,
        QStringLiteral("INSERT INTO LOCATION (LOCATION_ID, PRIMARY_STREET_NUMBER, STREET_NAME, "
                       "ZIP_CODE, LEGAL_DESCRIPTION) VALUES (1, 12, 'MAIN', '27601', 'MAIN 12')"));
    run(d, QStringLiteral("INSERT INTO NAME (NAME_ID, BUSINESS_FLAG, DBA) VALUES (1, 1, 'ACME')"));
    run(d, QStringLiteral("INSERT INTO OCCUPANCY (OCCUP_ID, LOCATION_ID, BUSINESS_ID, "
                          "BUSINESSSTATUS, STORIES, SNGL_STORY, STANDPIPE) VALUES (1, 1, 1, 'No', "
                          "1, '1', '0')"));
    // TITLE_ID is looked up in FIRECODEHEADING, which the fresh database must already hold: for a
    // title that is absent the SELECT yields no row and nothing is inserted, without an error.
    // Code 3 of the last title gets the description "OCCUPANCY LOCATION 3". Four titles of 20
    // codes make 80 rows.
    for (const char* title : {"OCCUPANCY ENTRY POINTS", "OCCUPANCY FIRE WALL LOCATION",
                              "OCCUPANCY VENTILATION POINTS", "OCCUPANCY LOCATION"})
        for (int code = 1; code <= listRows; ++code)
            run(d, QStringLiteral("INSERT INTO FIRECODES (TITLE_ID, CODE, DESCRIPTION) SELECT "
                                  "TITLE_ID, '%1', '%2 %1' FROM FIRECODEHEADING WHERE TITLE = '%2'")
                       .arg(code)
                       .arg(QLatin1String(title)));
    for (int i = 1; i <= listRows; ++i) {
        // ID numbers the row within its list and CODE is the same number as text, matching the
        // codes inserted above.
        const QVariantMap row{{QStringLiteral("ID"), i},
                              {QStringLiteral("CODE"), QString::number(i)}};
        // These inserts name no columns, so their values follow the column order of the tables. A
        // column added to or moved in the schema means changing them here too.
        run(d, QStringLiteral("INSERT INTO OCCUPANCYENTRYPOINTS VALUES (1, :ID, :CODE)"), row);
        run(d, QStringLiteral("INSERT INTO OCCUPANCYFIREWALLS VALUES (1, :ID, :CODE)"), row);
        run(d, QStringLiteral("INSERT INTO OCCUPANCYVENTILATIONPOINTS VALUES (1, :ID, :CODE)"),
            row);
        run(d, QStringLiteral("INSERT INTO OCCUPANCYHYDRANTS VALUES (1, :ID, 1, :CODE, 1500)"),
            row);
        run(d, QStringLiteral("INSERT INTO OCCUPANCYHAZARDS VALUES (1, :ID, 'PROPANE', 'SHED')"),
            row);
        run(d, QStringLiteral("INSERT INTO OCCUPANCYHAZMATINFO VALUES (1, :ID, :CODE, 10, 'SHED')"),
            row);
        run(d,
            QStringLiteral("INSERT INTO OCCUPANCYEQUIPMENT VALUES (1, :ID, :ID, NULL, 'LOBBY', "
                           "'12')"),
            row);
        run(d,
            QStringLiteral("INSERT INTO OCCUPANCYCHEMCAT VALUES (1, :ID, :ID, 5, 'EA', NULL, "
                           "'SHED', NULL)"),
            row);
    }
    // Contact names take the keys 101 to 110, clear of key 1, which the business already has in
    // the same NAME table.
    for (int i = 1; i <= contacts; ++i) {
        run(d,
            QStringLiteral("INSERT INTO NAME (NAME_ID, LAST_NAME, FIRST_NAME) VALUES (:ID, "
                           "'OWNER', :FIRST)"),
            {{QStringLiteral("ID"), 100 + i},
             {QStringLiteral("FIRST"), QStringLiteral("N%1").arg(i)}});
        run(d,
            QStringLiteral("INSERT INTO OCCUPANCYCONTACTS (OCCUP_ID, CONTACT_ID, CONTACTTYPE, "
                           "NAME_ID) VALUES (1, :ID, 'O', :NAME)"),
            {{QStringLiteral("ID"), i}, {QStringLiteral("NAME"), 100 + i}});
    }
    // The picture goes into PHOTOGRAPHS first, then a row with its caption links it to occupancy 1
    // under the same key.
    for (int i = 1; i <= photos; ++i) {
        run(d, QStringLiteral("INSERT INTO PHOTOGRAPHS (PHOTO_ID, DIAGRAM) VALUES (:ID, :PICTURE)"),
            {{QStringLiteral("ID"), i}, {QStringLiteral("PICTURE"), photoJpeg(i)}});
        run(d, QStringLiteral("INSERT INTO OCCUPANCYPHOTOGRAPHS VALUES (1, :ID, :TEXT)"),
            {{QStringLiteral("ID"), i},
             {QStringLiteral("TEXT"), QStringLiteral("Photo %1").arg(i)}});
    }
    transaction.commit();
}

// A drawing of 1,000 items of every kind, stored as DIAGRAMS row 1.
void storeDrawing(fire::Database& db)
{
    fire::SiteDrawingScene scene;
    // Spreads the items over an area of 1000 by 800. As 37 shares no factor with 1000, no two of
    // the 1,000 items have the same x. Item 30, for example, is a line from (110, 790) to (150,
    // 800).
    for (int i = 0; i < drawingItems; ++i) {
        const qreal x = (i * 37) % 1000;
        const qreal y = (i * 53) % 800;
        // The kinds take turns, so each of the five gets 200 items.
        switch (i % 5) {
        case 0:
            scene.addDrawnItem(new QGraphicsLineItem(x, y, x + 40, y + 10), QStringLiteral("line"));
            break;
        case 1:
            scene.addDrawnItem(new QGraphicsRectItem(x, y, 30, 20), QStringLiteral("rect"));
            break;
        case 2:
            scene.addDrawnItem(new QGraphicsEllipseItem(x, y, 20, 20), QStringLiteral("ellipse"));
            break;
        case 3: {
            auto* text = new QGraphicsSimpleTextItem(QStringLiteral("Label %1").arg(i));
            // Text and symbols are placed with setPos, whereas the line, rectangle and ellipse
            // above carry the position in their own geometry and stay at the scene's origin. The
            // drawing thus covers both ways of storing a place.
            text->setPos(x, y);
            scene.addDrawnItem(text, QStringLiteral("text"));
            break;
        }
        default: {
            // The remainder keeps the index inside the list of kinds, whatever its length.
            auto* symbol = new fire::SiteSymbolItem(
                fire::SiteSymbolItem::Kinds().at(i % fire::SiteSymbolItem::Kinds().size()));
            symbol->setPos(x, y);
            scene.addDrawnItem(symbol, QStringLiteral("symbol"));
        }
        }
    }
    // Two steps, in this order: the scene is first written in the drawing format, then that result
    // is wrapped by DrawingStream into the bytes kept in the blob.
    const QByteArray blob = fire::DrawingStream::Write(fire::SiteDrawingFormat::Write(scene));
    fire::Transaction transaction(db);
    run(db.name(), QStringLiteral("INSERT INTO DIAGRAMS (DIAGRAM_ID, DIAGRAM) VALUES (1, :D)"),
        {{QStringLiteral("D"), blob}});
    transaction.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const auto db = fire::bench::openFreshDatabase(dir.path());
    std::printf("filled in %.1f s\n", fire::bench::Timings::measure([&]() {
                                          fill(*db);
                                          storeDrawing(*db);
                                      }) / 1000.0);

    fire::OccupancyModules modules(nullptr);
    fire::bench::Timings shown;
    for (int run = 0; run < 5; ++run) {
        // Set before the query is opened. Key 1 is the only occupancy that fill makes.
        fire::dmOccupancy->OccupancyId = 1;
        shown.add(fire::bench::Timings::measure([&]() {
            fire::dmOccupancy->tqViewOccupancy.open();
            // A local of the timed lambda, so building and destroying the window both count
            // towards the 300 ms.
            fire::TfmEditOccupancy window;
            window.SetEditMode(QStringLiteral("O"));
            window.resize(1100, 640);
            window.show();
            // Every page laid out and painted once, the photographs decoded.
            for (int page = 0; page < window.Pages()->count(); ++page) {
                window.Pages()->setCurrentIndex(page);
                QCoreApplication::processEvents();
                // Renders the page into a pixmap that is thrown away. This forces a full paint
                // even where no screen asks for one.
                window.Pages()->currentWidget()->grab();
            }
            window.CloseOccupancyDatasets();
        }));
        // Outside the timing: drops pending changes so that the next round does not start with
        // them.
        fire::dmOccupancy->CancelAllUpdates();
    }
    std::printf("window with every page filled   median %7.1f ms  worst %7.1f ms  (target 300)\n",
                shown.median(), shown.worst());

    fire::bench::Timings load;
    fire::bench::Timings save;
    for (int run = 0; run < 5; ++run) {
        fire::TfmDiagram window;
        // The database and the drawing's key must be set before show(), which is the call timed as
        // the load.
        window.SetDataBaseName(db->name());
        window.SetDiagramId(1);
        load.add(fire::bench::Timings::measure([&]() { window.show(); }));
        // Nothing is edited between load and save, so this times writing the drawing as it was
        // read.
        save.add(fire::bench::Timings::measure([&]() { window.Save1Click(); }));
        // A check on the timing: anything but 1000 here means that the load did not bring back the
        // whole drawing, and its figure says little.
        std::printf("drawing items read: %lld\n",
                    static_cast<long long>(window.Scene().drawnItems().size()));
        window.Exit1Click();
    }
    std::printf("drawing of %d items: load median %7.1f ms  worst %7.1f ms  (target 200)\n",
                drawingItems, load.median(), load.worst());
    std::printf("                      save median %7.1f ms  worst %7.1f ms  (target 200)\n",
                save.median(), save.worst());
    return 0;
}
