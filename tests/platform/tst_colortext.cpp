// Colours as the preference list keeps them: names for the named colours, "$00BBGGRR"
// (blue first) for the rest; a red read back as blue would colour every required field
// wrongly.
#include "platform/text/ColorText.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

// The two tests split the work: one takes colours through text and back, the other covers
// spellings that are accepted or refused only when reading.
class ColorTextTest : public QObject {
    Q_OBJECT

private slots:
    void written_data();
    void written();
    void read_data();
    void read();
};

void ColorTextTest::written_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("white") << QColor(255, 255, 255) << "clWhite";
    // QColor takes red first, but the number holds it in the lowest byte: (0x12, 0x34, 0x56)
    // becomes "$00563412".
    QTest::newRow("red is the low byte") << QColor(255, 0, 0) << "clRed";
    QTest::newRow("blue is the high byte") << QColor(0, 0, 255) << "clBlue";
    QTest::newRow("navy") << QColor(0, 0, 128) << "clNavy";
    // Where a colour has two names, writing must settle on one; this grey is written as clSilver.
    QTest::newRow("silver before its second name") << QColor(192, 192, 192) << "clSilver";
    QTest::newRow("cream") << QColor(255, 251, 240) << "clCream";
    QTest::newRow("unnamed: blue, green, red") << QColor(0x12, 0x34, 0x56) << "$00563412";
    QTest::newRow("unnamed, hexadecimal in capitals") << QColor(0xAB, 0xCD, 0xEF) << "$00EFCDAB";
}

void ColorTextTest::written()
{
    QFETCH(QColor, color);
    QFETCH(QString, text);
    QCOMPARE(ColorText::toText(color), text);
    // Comparing with an optional makes a refused text fail the test instead of dereferencing
    // nothing.
    QCOMPARE(ColorText::fromText(text), std::optional<QColor>(color));
}

void ColorTextTest::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QColor>("color");
    QTest::newRow("name in any case") << "CLYELLOW" << true << QColor(255, 255, 0);
    QTest::newRow("second name of gray") << "clDkGray" << true << QColor(128, 128, 128);
    QTest::newRow("hexadecimal in small letters")
        << "$00efcdab" << true << QColor(0xAB, 0xCD, 0xEF);
    // 255 is hexadecimal 0000FF, and the low byte is red.
    QTest::newRow("decimal number") << "255" << true << QColor(255, 0, 0);
    QTest::newRow("blanks around") << " clLime " << true << QColor(0, 255, 0);
    QTest::newRow("empty") << "" << false << QColor();
    QTest::newRow("unknown name") << "clRainbow" << false << QColor();
    // The top byte is not zero, so the text is no plain colour; ignoring that byte would give a
    // nearly black red, (5, 0, 0).
    QTest::newRow("system colour of the old platform") << "$FF000005" << false << QColor();
    QTest::newRow("not hexadecimal") << "$00XYZ" << false << QColor();
}

void ColorTextTest::read()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QColor, color);
    const std::optional<QColor> read = ColorText::fromText(text);
    QCOMPARE(read.has_value(), valid);
    // Refused texts carry an invalid QColor only to fill the column.
    if (valid)
        QCOMPARE(*read, color);
}

FIRE_TEST_APPLESS_MAIN(ColorTextTest)
#include "tst_colortext.moc"
