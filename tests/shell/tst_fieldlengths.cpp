// Every text box of every window takes no more than its column holds: a bound box, memo or
// rich text its field's length (or the shorter limit its window keeps), a free box that
// feeds a search or a lookup a limit of its own. Over-long text used to reach the engine,
// which refused it with its raw "string right truncation" or, behind a lookup, not at all.
#include "core/util/PhoneDigitsLink.h"
#include "platform/data/Field.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/TextBoxLength.h"
#include "ProgramWindows.h"
#include "ProgramWindowsFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

using namespace fire;

namespace {

// What a line edit takes when nobody limited it.
constexpr int unlimited = 32767;

// Boxes whose window keeps a limit shorter than the column: "window/box" and the limit.
const QHash<QString, int>& shorterLimits()
{
    static const QHash<QString, int> limits{
        // The incident number is proposed as seven digits.
        {QStringLiteral("TfmSystemDefault/dbeDefaultInicidentNumber"), 7},
        {QStringLiteral("TfmSystemDefault/dbSystemId"), 30},
        // The casualty's name as the casualty report holds it.
        {QStringLiteral("TfmFireServiceCasualty/dbeLastName"), 25},
        {QStringLiteral("TfmFireServiceCasualty/dbeFirstName"), 15},
        // Middle initials.
        {QStringLiteral("TfmFireServiceCasualty/dbeMI"), 1},
        {QStringLiteral("TfmNewIncident/edReportingMiddle"), 1},
        {QStringLiteral("TfmNewIncident/edOfficerMiddle"), 1},
    };
    return limits;
}

// Free boxes whose text reaches no text column: passwords (only their hash is kept),
// settings, file and folder names, words, numbers, boxes a window fills itself, searches
// through rows already read.
const QSet<QString>& freeBoxes()
{
    static const QSet<QString> boxes{
        QStringLiteral("TFirePasswordDlg/Password"),
        QStringLiteral("TfmLoginDialog/edPassword"),
        QStringLiteral("TfmUnknownDb/edServerName"),
        QStringLiteral("TfmUnknownDb/edDatabasePath"),
        QStringLiteral("TfmExportCodes/ebFileName"),
        QStringLiteral("TfmImportCodes/ebFileName"),
        QStringLiteral("TfmIndividualDuties/edCallNo"),
        QStringLiteral("TfmSystemDefault/edBackColor"),
        QStringLiteral("TfmSystemDefault/edReportLocation"),
        QStringLiteral("TfmSystemDefault/edPDFLocation"),
        QStringLiteral("TfmAddModuleItem/edModuleID"),
        QStringLiteral("TfmAddModuleItem/edItemID"),
        QStringLiteral("TfmLookupDialog/edSearch"),
        QStringLiteral("TfmSpellCheck/edChangeTo"),
        QStringLiteral("TfmReportDesigner/edTitle"),
        QStringLiteral("TfmEditLabels/edViewName"),
        // Bound to the picture's description when it is opened on a picture row.
        QStringLiteral("TfmImage/dbeDescription"),
        QStringLiteral("TfmEditSiteLog/edPersonnel"),
        QStringLiteral("TfmEditSiteLog/edSecurityOfficer"),
        QStringLiteral("TfmEditHydrantTest/edFlow"),
        QStringLiteral("TfmPersonnel/edAge"),
    };
    return boxes;
}

// What a masked box can give its field: the typed characters alone for a phone box, the
// whole text with the mask's literals otherwise.
int maskCapacity(const QLineEdit* edit)
{
    QLineEdit full;
    full.setInputMask(edit->inputMask());
    full.setText(QString(edit->inputMask().size(), QLatin1Char('9')));
    return qobject_cast<const PhoneDigitsLink*>(FieldLink::of(edit))
               ? int(PhoneDigitsLink::typedCharacters(&full).size())
               : int(full.text().size());
}

QString nameOf(const QWidget* control)
{
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                           : control->objectName();
}

// Part of a spin box, date box or combo box: their own rules hold.
bool insideOtherControl(const QWidget* edit)
{
    for (const QObject* p = edit->parent(); p; p = p->parent())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

// The bound field's length; 0 when the control is unbound or its field is no sized text.
int columnLength(const QWidget* control)
{
    const FieldLink* link = FieldLink::of(control);
    const Field* field = link ? link->field() : nullptr;
    return field ? field->textLength() : 0;
}

} // namespace

class FieldLengthsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void everyTextBoxKnowsItsLength_data();
    void everyTextBoxKnowsItsLength();

private:
    test::ProgramWindowsFixture run;
};

void FieldLengthsTest::initTestCase()
{
    run.startClass();
}

void FieldLengthsTest::cleanupTestCase()
{
    run.endClass();
}

void FieldLengthsTest::init()
{
    run.startCase();
}

void FieldLengthsTest::cleanup()
{
    QVERIFY2(run.endCase(), "an expected window never opened");
}

void FieldLengthsTest::everyTextBoxKnowsItsLength_data()
{
    test::programWindowRows();
}

void FieldLengthsTest::everyTextBoxKnowsItsLength()
{
    QFETCH(int, index);
    const QString windowName = test::programWindows().at(index).name;
    test::OpenedWindow opened = test::openShown(index);
    QWidget* window = opened.window.get();
    QTRY_VERIFY(!test::ModalDriver::pending());

    QStringList wrong;
    const auto expect = [&](const QWidget* control, int actual, int column) {
        const QString key = windowName + QLatin1Char('/') + nameOf(control);
        const int wanted = shorterLimits().value(key, column);
        if (actual != wanted)
            wrong << QStringLiteral("%1 takes %2, its column %3").arg(key).arg(actual).arg(wanted);
    };
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        // A box the window hides for its kind of record is not used.
        if (insideOtherControl(edit) || !edit->isVisibleTo(window))
            continue;
        if (const int column = columnLength(edit); column > 0) {
            // What a mask lets through must fit the column; nothing else limits a masked box.
            if (!edit->inputMask().isEmpty()) {
                if (maskCapacity(edit) > column)
                    wrong << QStringLiteral("%1/%2: mask of %3 over its column %4")
                                 .arg(windowName, nameOf(edit))
                                 .arg(maskCapacity(edit))
                                 .arg(column);
            } else {
                expect(edit, edit->maxLength(), column);
            }
        } else if (!FieldLink::of(edit) && !edit->isReadOnly() && edit->maxLength() == unlimited &&
                   !freeBoxes().contains(windowName + QLatin1Char('/') + nameOf(edit))) {
            wrong << QStringLiteral("%1/%2: a free box without a limit")
                         .arg(windowName, nameOf(edit));
        }
    }
    for (const QPlainTextEdit* memo : window->findChildren<QPlainTextEdit*>())
        if (const int column = columnLength(memo); column > 0) {
            const TextBoxLength* limit = TextBoxLength::of(memo->document());
            expect(memo, limit ? limit->limit() : 0, column);
        }
    for (const QTextEdit* memo : window->findChildren<QTextEdit*>())
        if (const int column = columnLength(memo); column > 0) {
            const TextBoxLength* limit = TextBoxLength::of(memo->document());
            expect(memo, limit ? limit->limit() : 0, column);
        }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

FIRE_TEST_MAIN(FieldLengthsTest)
#include "tst_fieldlengths.moc"
