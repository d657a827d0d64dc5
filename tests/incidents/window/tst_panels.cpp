// The module panels of an incident: which panels its type, aid, cause of ignition and
// casualty counts call for, their check images from the module tables, the location every
// button requires (one message for all that is missing), and the buttons: each saves first,
// asks its access, and answers that its module is still to come.
#include "incidents/audit/TfmAuditIncident.h"
#include "incidents/data/TdmNewFireAdmin.h"
#include "incidents/rescue/TdmRescue.h"
#include "incidents/window/panels/TModulePanels.h"
#include "platform/ui/Binder.h"
#include "platform/ui/Messages.h"
#include "tests/incidents/data/IncidentRows.h"
#include "tests/support/IncidentFixture.h"
#include "tests/support/ModuleWindowHarness.h"
#include "tests/support/TestAccess.h"
#include "tests/support/TestRegistry.h"

#include <memory>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace fire;

namespace {

// No test expects this text; failedSaveOpensNothing only checks that it stays away.
const QString notYet = QStringLiteral("This feature is not yet available.");
// Compared character for character, so the two blanks after the full stop and the line feed before
// the carriage return both count.
const QString denied = QStringLiteral("Access to this Item is Denied.  Please contact \n\r"
                                      "your System Administrator for Access.");
// Heads the combined message. The texts of the missing fields follow in the order street, zip,
// type, except when the type alone is missing: then essential replaces the whole message.
const QString required = QStringLiteral("A valid location is required to access secondary forms.");
const QString streetText = QStringLiteral("'Street or Highway Name' is a required field.");
const QString zipText = QStringLiteral("'Zip Code' is a required field.");
const QString typeText = QStringLiteral("'Incident Type' is a required field.");
const QString essential = QStringLiteral("'Incident Type' is an essential field.");

// Goes through the widget's own foreground role, so the same helper reads a QLabel's text and a
// QGroupBox's title.
QColor colourOf(const QWidget* label)
{
    return label->palette().color(label->foregroundRole());
}

// Every module table with one row on the exposure.
const QString everyModule = QStringLiteral(
    "FIRESPECIFICS=CAUSEOFIGNITION:1;FIRESTRUCTURE=;SERVICE_CASUALTY_INCIDENT=CASUALTYNO:7;"
    "ARSON=;EMS=PATIENTNUMBER:7;APPARATUSRESPONSE=APPARATUSNO:7;HAZMATINCIDENT=HAZMATNO:7;"
    "WILDLANDINCIDENT=;RESCUE=PATIENTNUMBER:7");

} // namespace

// QObject has to stay the first base, because moc requires it. QtTest runs every slot on one
// instance, so whatever a test leaves in the members is still there for the next one unless
// cleanup resets it.
class PanelsTest : public QObject, test::ModuleWindowHarness {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, but after the _data function of that test. Frames
    // built inside a _data function therefore exist while no incident data is started.
    void init()
    {
        startIncidentData();
        panels = std::make_unique<TModulePanels>();
    }
    void cleanup()
    {
        // The frame has to go before the tabs. After hostInWindow it is a child of a tab page
        // while the unique_ptr still holds it; destroying it first takes it out of its parent,
        // whereas destroying the tabs first would delete it and leave this pointer to delete it
        // again.
        panels.reset();
        tabs.reset();
        stopIncidentData();
    }

    void captionsAndGroups();
    void panelsFollowTheIncident_data();
    void panelsFollowTheIncident();
    void checkImages_data();
    void checkImages();
    void moduleRowsStayPrepared();
    void wildlandBoxFollowsTheType();
    void casualtyCountsAsTyped();
    void validLocation_data();
    void validLocation();
    void locationFromTheDataModule();
    void everyButtonSavesThenAnswers_data();
    void everyButtonSavesThenAnswers();
    void arsonAsksItsAccess();
    void failedSaveOpensNothing();
    void showHiddenForms();

private:
    // The description is a list of key=value pairs parted by semicolons, such as "type=111;aid=3".
    // A module table's name as key gives that table a row, with its columns after the equals sign.
    void openIncident(const QString& description) { openExposure(description); }
    // "Fire" for pnlFire.
    static QString nameOf(const QWidget* panel) { return panel->objectName().mid(3); }
    // The argument is a name as nameOf returns it, without the three-letter prefix. A misspelt
    // name removes nothing and the full list comes back.
    static QStringList allBut(const QString& left)
    {
        // Uses a frame of its own because checkImages_data calls this before init has made the
        // member one.
        TModulePanels frame;
        QStringList list;
        for (int p = 0; p < ModulePanelCount; ++p)
            list << nameOf(frame.panel(static_cast<ModulePanel>(p)));
        list.removeAll(left);
        return list;
    }
    // The panels (or their check images) shown, by name in alphabetical order.
    QStringList shown(bool images = false) const
    {
        QStringList list;
        for (int p = 0; p < ModulePanelCount; ++p) {
            const auto which = static_cast<ModulePanel>(p);
            // The cast gives both branches of the choice one common type.
            const QWidget* widget =
                images ? static_cast<QWidget*>(panels->checkImage(which)) : panels->panel(which);
            // isHidden looks at the widget's own state. isVisible would be false for everything
            // here, since many tests never show the frame in a window. An image is listed under
            // its panel's name, so one set of names serves both lists.
            if (!widget->isHidden())
                list << nameOf(panels->panel(which));
        }
        // Lists are compared element by element, so an expected list must be alphabetical too, or
        // be sorted by its test.
        list.sort();
        return list;
    }
    // A location page with the required controls, all filled in.
    void hostInWindow()
    {
        // Builds pages 0 (location), 1 (specifics) and 2 (forms). Tests refer to them by these
        // numbers, so a page added in between would shift them.
        tabs = std::make_unique<QTabWidget>();
        auto* location = new QWidget;
        for (QLabel** label : {&streetLabel, &zipLabel})
            *label = new QLabel(location);
        street = new QLineEdit(QStringLiteral("MAIN"), location);
        zip = new QLineEdit(QStringLiteral("28801"), location);
        typeGroup = new QGroupBox(QStringLiteral("Incident Type"), location);
        type = new QLineEdit(QStringLiteral("111"), typeGroup);
        tabs->addTab(location, QStringLiteral("Location"));
        tabs->addTab(new QWidget, QStringLiteral("Incident Specifics"));
        auto* forms = new QWidget;
        // The frame now has two owners, its parent page and the unique_ptr; cleanup's order
        // depends on this.
        panels->setParent(forms);
        tabs->addTab(forms, QStringLiteral("Required Forms"));
        // Each label is followed by its control, and the type's group box stands in for a label.
        // Once these are set, the button's check reads the controls; locationFromTheDataModule
        // covers the case without them.
        panels->Location = {streetLabel, street, zipLabel, zip, typeGroup, type};
        tabs->show();
        // Starts on the forms page, so that a jump to the location page shows as a change from 2
        // to 0.
        tabs->setCurrentIndex(2);
    }
    void click(ModulePanel panel) { panels->button(panel)->click(); }
    // Asks the database table itself and not the dataset, so a shift that is typed but not yet
    // saved does not appear here.
    QString storedShift()
    {
        const int id = dm->tqIncident.fieldByName(QStringLiteral("ID")).asInteger();
        return tdb
            ->scalar(QStringLiteral("SELECT SHIFT FROM FIRE_INCIDENT_BASE_INFORMATION WHERE "
                                    "ID = %1")
                         .arg(id))
            .toString();
    }
    // Leaves the dataset with an unsaved change. The tests use the shift as a marker: "C" in
    // storedShift means the save ran, anything else means it did not.
    void typeShift(const QString& shift)
    {
        dm->tqIncident.edit();
        dm->tqIncident.fieldByName(QStringLiteral("SHIFT")).setAsString(shift);
    }

    // Declared before panels, so that the members are also destroyed in the order cleanup needs:
    // panels first, then tabs.
    std::unique_ptr<QTabWidget> tabs;
    std::unique_ptr<TModulePanels> panels;
    // These six widgets belong to the location page and die with tabs. The pointers are good only
    // from hostInWindow until cleanup.
    QLabel* streetLabel = nullptr;
    QLabel* zipLabel = nullptr;
    QLineEdit* street = nullptr;
    QLineEdit* zip = nullptr;
    QGroupBox* typeGroup = nullptr;
    QLineEdit* type = nullptr;
};

void PanelsTest::captionsAndGroups()
{
    // The captions are compared exactly, including the blank that ends "EMS Form ".
    const struct {
        ModulePanel panel;
        const char* caption;
        const char* group;
    } expected[] = {
        {ModulePanel::Fire, "Fire Form Required", "Required Forms"},
        {ModulePanel::StructureFire, "Structure Fire Form Required", "Required Forms"},
        {ModulePanel::CivilianCasualty, "Civilian Casualty Form Required", "Required Forms"},
        {ModulePanel::ServiceCasualty, "Service Casualty Form Required", "Required Forms"},
        {ModulePanel::Apparatus, "Apparatus or Resources Form", "Optional Forms"},
        {ModulePanel::EMS, "EMS Form ", "Optional Forms"},
        {ModulePanel::HazMat, "HazMat Incident Form", "Optional Forms"},
        {ModulePanel::Wildland, "Wildland Fire Form", "Optional Forms"},
        {ModulePanel::Rescue, "Rescue Form", "Optional Forms"},
        {ModulePanel::Arson, "Arson Form", "Optional Forms"},
        {ModulePanel::StructureFireOptional, "Structure Fire Form Optional", "Optional Forms"},
        {ModulePanel::FireOptional, "Fire Form Optional", "Optional Forms"},
    };
    for (const auto& e : expected) {
        QCOMPARE(panels->button(e.panel)->text(), QString::fromLatin1(e.caption));
        QGroupBox* group = nullptr;
        // Climbs from the panel through its parents and stops at the nearest group box. Without
        // one the loop runs out of parents and group stays null, which the check after it reports.
        for (QWidget* w = panels->panel(e.panel); w && !group; w = w->parentWidget())
            group = qobject_cast<QGroupBox*>(w);
        QVERIFY(group);
        QCOMPARE(group->title(), QString::fromLatin1(e.group));
    }
    // Before any rule runs only apparatus and rescue show, and no check image.
    QCOMPARE(shown(), (QStringList{"Apparatus", "Rescue"}));
    QCOMPARE(shown(true), QStringList());
    QCOMPARE(panels->property("helpContext").toInt(), 32);
}

void PanelsTest::panelsFollowTheIncident_data()
{
    QTest::addColumn<QString>("incident");
    QTest::addColumn<QStringList>("expected");
    // Adds the two panels that stay shown whatever the type, aid or cause in these rows.
    const auto always = [](QStringList list) {
        return list << "Apparatus"
                    << "Rescue";
    };
    // Types 111 and 113 differ in kind: 111 requires the fire and structure fire forms, 113 only
    // offers them as optional ones.
    QTest::newRow("111") << "type=111" << always({"Fire", "StructureFire", "EMS", "HazMat"});
    QTest::newRow("113") << "type=113"
                         << always({"EMS", "HazMat", "StructureFireOptional", "FireOptional"});
    QTest::newRow("150") << "type=150" << always({"EMS", "HazMat", "FireOptional"});
    QTest::newRow("160") << "type=160" << always({"EMS", "HazMat", "Wildland", "FireOptional"});
    QTest::newRow("100") << "type=100" << always({"Fire", "EMS", "HazMat"});
    QTest::newRow("173, the last fire type")
        << "type=173" << always({"Fire", "EMS", "HazMat", "Wildland"});
    QTest::newRow("320, no EMS") << "type=320" << always({});
    // Aid 3 and 4 take away both required fire forms but leave EMS and HazMat. Aid 1 below changes
    // nothing against plain 111.
    QTest::newRow("111 aid given") << "type=111;aid=3" << always({"EMS", "HazMat"});
    QTest::newRow("111 automatic aid given") << "type=111;aid=4" << always({"EMS", "HazMat"});
    QTest::newRow("111 aid received")
        << "type=111;aid=1" << always({"Fire", "StructureFire", "EMS", "HazMat"});
    QTest::newRow("244") << "type=244" << always({"HazMat"});
    QTest::newRow("311") << "type=311" << always({"EMS"});
    QTest::newRow("324") << "type=324" << always({"HazMat"});
    QTest::newRow("371") << "type=371" << always({"EMS", "HazMat"});
    QTest::newRow("351") << "type=351" << always({"EMS"});
    QTest::newRow("500") << "type=500" << always({});
    QTest::newRow("561") << "type=561" << always({"Wildland"});
    QTest::newRow("700") << "type=700" << always({});
    // Text that is not wholly a number matches no type rule; it is not read as 12.
    QTest::newRow("not a number") << "type=12A" << always({});
    // Type 500 brings no panel of its own, as its row above shows, so whatever appears in this and
    // the following rows comes from the cause or the casualty counts alone.
    QTest::newRow("cause 2") << "type=500;FIRESPECIFICS=CAUSEOFIGNITION:2" << always({});
    QTest::newRow("cause U") << "type=500;FIRESPECIFICS=CAUSEOFIGNITION:U" << always({"Arson"});
    QTest::newRow("cause 1") << "type=500;FIRESPECIFICS=CAUSEOFIGNITION:1" << always({"Arson"});
    QTest::newRow("civilian deaths") << "type=500;civdeaths=2;civinjuries=1"
                                     << QStringList{"CivilianCasualty", "Apparatus", "Rescue"};
    QTest::newRow("service injury")
        << "type=500;fsinjuries=1" << QStringList{"ServiceCasualty", "Apparatus", "Rescue"};
}

void PanelsTest::panelsFollowTheIncident()
{
    QFETCH(QString, incident);
    QFETCH(QStringList, expected);
    openIncident(incident);
    panels->UpdatePanels();
    // The rows are not written alphabetically, while shown() returns a sorted list.
    expected.sort();
    QCOMPARE(shown(), expected);
}

void PanelsTest::checkImages_data()
{
    QTest::addColumn<QString>("incident");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no module rows") << "type=111" << QStringList{};
    // Eleven images come from nine tables, because the fire and structure fire rows each serve a
    // required and an optional panel. Images follow the rows and not the panels: type 111 hides
    // FireOptional, yet its image is expected.
    QTest::newRow("every module") << "type=111;" + everyModule
                                  << allBut(QStringLiteral("CivilianCasualty"));
    // The civilian image needs as many casualty rows as deaths and injuries together: 2 + 1 = 3.
    // The two rows of data below, with 2 and 4 casualties, show that both too few and too many
    // leave it off.
    QTest::newRow("two deaths one injury, three casualty rows")
        << "type=111;civdeaths=2;civinjuries=1;casualties=3" << QStringList{"CivilianCasualty"};
    QTest::newRow("two deaths one injury, two casualty rows")
        << "type=111;civdeaths=2;civinjuries=1;casualties=2" << QStringList{};
    QTest::newRow("two deaths one injury, four casualty rows")
        << "type=111;civdeaths=2;civinjuries=1;casualties=4" << QStringList{};
}

void PanelsTest::checkImages()
{
    QFETCH(QString, incident);
    QFETCH(QStringList, expected);
    openIncident(incident);
    panels->UpdatePanels();
    QStringList images = shown(true);
    // No casualties and no casualty rows agree: the (hidden) civilian panel has its check.
    if (!incident.contains(QLatin1String("civdeaths")))
        images.removeAll(QStringLiteral("CivilianCasualty"));
    expected.sort();
    QCOMPARE(images, expected);
}

void PanelsTest::moduleRowsStayPrepared()
{
    // The engine's own list of this connection's prepared statements: the module rows' one
    // stays, the same through every update, instead of being prepared and freed each time.
    const auto preparedReads = [this] {
        // CURRENT_CONNECTION limits the list to the connection that asks, so this must run on the
        // one the module rows use. The search text also occurs in this query itself, which the
        // last condition leaves out.
        return test::rowsAsText(tdb->db(),
                                QStringLiteral("SELECT MON$STATEMENT_ID FROM MON$STATEMENTS "
                                               "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                                               "AND MON$SQL_TEXT CONTAINING 'COUNT(*) FROM RESCUE' "
                                               "AND MON$SQL_TEXT NOT CONTAINING 'MON$'"));
    };
    openIncident(QStringLiteral("type=111;") + everyModule);
    panels->UpdatePanels();
    const QStringList first = preparedReads();
    QCOMPARE(first.size(), 1);
    panels->UpdatePanels();
    // Compares the statement's id and not just the count: a statement freed and prepared anew
    // would still count as one.
    QCOMPARE(preparedReads(), first);
}

void PanelsTest::wildlandBoxFollowsTheType()
{
    openIncident(QStringLiteral("type=561;wildlandflag=1"));
    QCheckBox box(QStringLiteral("Location on Wildland form"));
    // The box is checked for 1 and unchecked for 0 in the field.
    Binder::bind(&box, &dm->dsIncident, QStringLiteral("WILDLANDFLAG"), 1, 0);
    panels->WildlandFlagBox = &box;
    panels->UpdatePanels();
    QVERIFY(box.isEnabled());
    QVERIFY(box.isChecked());

    dm->tqIncident.fieldByName(QStringLiteral("INCIDENTTYPE")).setAsString(QStringLiteral("700"));
    panels->UpdatePanels();
    QVERIFY(!box.isEnabled());
    QVERIFY(!box.isChecked());
    // The flag in the data has to be cleared as well, not only the tick on the screen.
    QCOMPARE(dm->tqIncident.fieldByName(QStringLiteral("WILDLANDFLAG")).asInteger(), 0);
    QVERIFY(!shown().contains(QStringLiteral("Wildland")));
}

void PanelsTest::casualtyCountsAsTyped()
{
    openIncident(QStringLiteral("type=500"));
    QLineEdit civDeaths, civInjuries, fsDeaths, fsInjuries;
    panels->setCasualtyEdits(&civDeaths, &civInjuries, &fsDeaths, &fsInjuries);
    panels->UpdatePanels();
    QCOMPARE(shown(), (QStringList{"Apparatus", "Rescue"}));

    // Each change reruns the casualty panels at once; what is not a number counts 0.
    civInjuries.setText(QStringLiteral("1"));
    // No UpdatePanels call follows these edits, so the panels can only have changed through the
    // edits' own signals.
    fsDeaths.setText(QStringLiteral("2"));
    // Either count is enough: the civilian side has 0 deaths and 1 injury, the service side 2
    // deaths and 0 injuries.
    QCOMPARE(shown(), (QStringList{"Apparatus", "CivilianCasualty", "Rescue", "ServiceCasualty"}));
    civInjuries.setText(QStringLiteral("x"));
    fsDeaths.setText(QString());
    // Together with the two edits above this tries three ways to reach zero: text that is no
    // number, an empty edit and a typed 0.
    fsInjuries.setText(QStringLiteral("0"));
    QCOMPARE(shown(), (QStringList{"Apparatus", "Rescue"}));
}

void PanelsTest::validLocation_data()
{
    QTest::addColumn<QString>("streetName");
    QTest::addColumn<QString>("zipCode");
    QTest::addColumn<QString>("typeCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Line feed first, then carriage return, the order the messages use.
    const QString nl = QStringLiteral("\n\r");
    QTest::newRow("street and type")
        << ""
        << "28801"
        << "" << required + nl + streetText + nl + typeText << "street";
    QTest::newRow("street") << ""
                            << "28801"
                            << "111" << required + nl + streetText << "street";
    QTest::newRow("zip") << "MAIN"
                         << ""
                         << "111" << required + nl + zipText << "zip";
    // A street of blanks only counts as missing. The focus goes to the first missing field, in the
    // same order as the texts.
    QTest::newRow("street and zip")
        << " "
        << ""
        << "111" << required + nl + streetText + nl + zipText << "street";
    QTest::newRow("zip and type") << "MAIN"
                                  << ""
                                  << "" << required + nl + zipText + nl + typeText << "zip";
    // With street and zip present the type gets its own wording, without the heading.
    QTest::newRow("type alone") << "MAIN"
                                << "28801"
                                << "" << essential << "type";
    QTest::newRow("all three") << ""
                               << ""
                               << "" << required + nl + streetText + nl + zipText + nl + typeText
                               << "street";
}

void PanelsTest::validLocation()
{
    QFETCH(QString, streetName);
    QFETCH(QString, zipCode);
    QFETCH(QString, typeCode);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    openIncident(QStringLiteral("type=111"));
    hostInWindow();
    street->setText(streetName);
    zip->setText(zipCode);
    type->setText(typeCode);
    // Gives the save something to store, so that its absence from the database below proves that
    // no save ran.
    typeShift(QStringLiteral("C"));
    ScopedAnswerer scoped(answers);

    click(ModulePanel::Fire);

    // One box, nothing saved, nothing opened; the location page forward and the missing
    // labels red, the others blue.
    QCOMPARE(texts(), QStringList{message});
    QCOMPARE(answers.shown().at(0).kind, MessageKind::Information);
    QVERIFY(storedShift() != QLatin1String("C"));
    QCOMPARE(tabs->currentIndex(), 0);
    // Only the street is trimmed, since it is the one field for which the data holds blanks.
    QCOMPARE(colourOf(streetLabel),
             streetName.trimmed().isEmpty() ? QColor(Qt::red) : QColor(Qt::blue));
    QCOMPARE(colourOf(zipLabel), zipCode.isEmpty() ? QColor(Qt::red) : QColor(Qt::blue));
    QCOMPARE(colourOf(typeGroup), typeCode.isEmpty() ? QColor(Qt::red) : QColor(Qt::blue));
    QWidget* focused = focus == QLatin1String("street") ? street
                       : focus == QLatin1String("zip")  ? zip
                                                        : type;
    // Gives the child that last received the focus inside this window, so the result does not
    // depend on the window being the active one on the desktop.
    QCOMPARE(tabs->focusWidget(), focused);
}

void PanelsTest::locationFromTheDataModule()
{
    // Without the window's controls the typed location and type of the data module count.
    openIncident(QStringLiteral("type="));
    ScopedAnswerer scoped(answers);
    click(ModulePanel::Rescue);
    QCOMPARE(texts(),
             QStringList{required + QStringLiteral("\n\r") + streetText + QStringLiteral("\n\r") +
                         zipText + QStringLiteral("\n\r") + typeText});

    answers.clear();
    // The exposure may have no location row yet, and an empty dataset needs a new row before
    // fields can be set.
    if (dm->tqLocation.isEmpty())
        dm->tqLocation.append();
    else
        dm->tqLocation.edit();
    dm->tqLocation.fieldByName(QStringLiteral("STREET_NAME")).setAsString(QStringLiteral("MAIN"));
    dm->tqLocation.fieldByName(QStringLiteral("ZIP_CODE")).setAsString(QStringLiteral("28801"));
    dm->tqIncident.fieldByName(QStringLiteral("INCIDENTTYPE")).setAsString(QStringLiteral("111"));
    // Complete now, the location lets the module open.
    TdmRescue rescue(*dm);
    dmRescue = &rescue;
    QString opened;
    // Has to be registered before the click, because a modal window blocks the click until it is
    // closed. The handler notes the title and closes the window by its exit button.
    test::ModalDriver::onNextModal([&opened](QWidget* list) {
        opened = list->windowTitle();
        test::ModalDriver::click(list, QStringLiteral("sbExit"));
    });
    click(ModulePanel::Rescue);
    // A handler still pending would mean that no window ever opened.
    QVERIFY(!test::ModalDriver::pending());
    QCOMPARE(texts(), QStringList());
    QCOMPARE(opened, QStringLiteral("Select Rescue Record"));
}

void PanelsTest::everyButtonSavesThenAnswers_data()
{
    // The panel travels as its number and is cast back in the test, which spares the enum a
    // registration as a meta type.
    QTest::addColumn<int>("panel");
    TModulePanels frame;
    for (int p = 0; p < ModulePanelCount; ++p)
        QTest::newRow(qPrintable(nameOf(frame.panel(static_cast<ModulePanel>(p))))) << p;
}

// Every module has its window now; each button stores the incident before its module opens
// on it.
void PanelsTest::everyButtonSavesThenAnswers()
{
    QFETCH(int, panel);
    const auto which = static_cast<ModulePanel>(panel);
    // A reference to the shared button entry, so replacing its launcher affects every frame until
    // it is put back.
    ModuleButton& button = ModuleButtons::of(which);
    QVERIFY(button.launcher);
    // Needed for the arson row, whose button is refused without access, as arsonAsksItsAccess
    // shows.
    test::TestAccess::grant(0, 0, 9, 1);
    openIncident(QStringLiteral("type=111"));
    hostInWindow();
    panels->UpdatePanels();
    typeShift(QStringLiteral("C"));
    ScopedAnswerer scoped(answers);
    const Launcher window = button.launcher;
    QString shiftWhenOpened;
    // Reads the database at the very moment the module would open, so a save that came afterwards
    // would not pass. If the launcher is never called the text stays empty and the comparison
    // fails as well.
    button.launcher = [this, &shiftWhenOpened](QWidget*) { shiftWhenOpened = storedShift(); };

    click(which);
    // Restored before the first comparison, because a failing QCOMPARE returns at once and later
    // tests, such as the arson one, need the real launcher.
    button.launcher = window;

    QCOMPARE(shiftWhenOpened, QStringLiteral("C"));
    QCOMPARE(texts(), QStringList{});
    QVERIFY(!dm->UpdatesPending());
}

void PanelsTest::arsonAsksItsAccess()
{
    // Cause U is one of the causes that bring up the arson panel.
    openIncident(QStringLiteral("type=111;FIRESPECIFICS=CAUSEOFIGNITION:U"));
    hostInWindow();
    panels->UpdatePanels();
    typeShift(QStringLiteral("C"));
    ScopedAnswerer scoped(answers);

    // Expects a refusal, so the access granted by the test before this one must be gone by now.
    click(ModulePanel::Arson);
    // Saved first, then refused.
    QCOMPARE(texts(), QStringList{denied});
    QCOMPARE(storedShift(), QStringLiteral("C"));

    answers.clear();
    // The same frame is clicked again after the grant, which shows that access is asked at each
    // click and not remembered from the first.
    test::TestAccess::grant(0, 0, 9, 1);
    QString opened;
    test::ModalDriver::onNextModal([&opened](QWidget* w) {
        opened = w->windowTitle();
        test::ModalDriver::click(w, QStringLiteral("bbCancel"));
    });
    click(ModulePanel::Arson);
    QVERIFY(!test::ModalDriver::pending());
    QCOMPARE(opened, QStringLiteral("Arson Investigation"));
    QCOMPARE(texts(), QStringList{});
}

void PanelsTest::failedSaveOpensNothing()
{
    openIncident(QStringLiteral("type=500"));
    hostInWindow();
    // The exception must exist before the trigger that names it. Both come after openIncident, so
    // that the trigger cannot interfere with setting up the incident.
    tdb->exec(QStringLiteral("CREATE EXCEPTION PANELS_REFUSED 'refused by the test'"));
    tdb->exec(QStringLiteral("CREATE TRIGGER PANELS_REFUSE FOR FIRE_INCIDENT_BASE_INFORMATION "
                             "BEFORE UPDATE AS BEGIN EXCEPTION PANELS_REFUSED; END"));
    typeShift(QStringLiteral("C"));
    // Typed only; the database still holds 500, which calls for no fire form.
    dm->tqIncident.fieldByName(QStringLiteral("INCIDENTTYPE")).setAsString(QStringLiteral("111"));
    ScopedAnswerer scoped(answers);

    click(ModulePanel::Apparatus);

    // The save's own warning, no module; the rules still ran on the typed type.
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY(!texts().contains(notYet));
    // The failed save keeps the typed changes pending instead of dropping them.
    QVERIFY(dm->UpdatesPending());
    // This test never calls UpdatePanels, so the click itself ran the rules. The panel fits the
    // typed 111 and not the stored 500.
    QVERIFY(shown().contains(QStringLiteral("StructureFire")));
}

void PanelsTest::showHiddenForms()
{
    openIncident(QStringLiteral("type=700"));
    hostInWindow();
    // Starts away from the forms page, so that the move to page 2 is the button's doing.
    tabs->setCurrentIndex(1);
    panels->UpdatePanels();
    TfmAuditIncident audit;
    panels->ConnectAuditWindow(audit);

    // The button is found by its object name; a renamed button would give a null pointer here.
    qobject_cast<QPushButton*>(audit.findChild<QPushButton*>(QStringLiteral("bbViewHiddenForms")))
        ->click();
    QCOMPARE(tabs->currentIndex(), 2);
    // Type 700 alone shows just apparatus and rescue. The button adds six more, but not the
    // service casualty, arson or the two optional fire panels.
    QCOMPARE(shown(), (QStringList{"Apparatus", "CivilianCasualty", "EMS", "Fire", "HazMat",
                                   "Rescue", "StructureFire", "Wildland"}));

    // An empty type leaves the fire panels as they were; the other rules hide the rest.
    dm->tqIncident.fieldByName(QStringLiteral("INCIDENTTYPE")).clear();
    panels->UpdatePanels();
    QCOMPARE(shown(), (QStringList{"Apparatus", "Fire", "Rescue", "StructureFire"}));
    dm->tqIncident.fieldByName(QStringLiteral("INCIDENTTYPE")).setAsString(QStringLiteral("700"));
    panels->UpdatePanels();
    // A real type decides on the fire panels again and hides the two that the empty one had left.
    QCOMPARE(shown(), (QStringList{"Apparatus", "Rescue"}));

    // The window may outlive the panels.
    panels.reset();
    // The frame is gone while the audit window still lives, so this click must not reach it. The
    // later reset in cleanup then finds an empty pointer, which is harmless.
    audit.findChild<QPushButton*>(QStringLiteral("bbViewHiddenForms"))->click();
}

// The moc file is included after this because the Q_OBJECT class is defined in a source file and
// not in a header.
FIRE_TEST_MAIN(PanelsTest)
#include "tst_panels.moc"
