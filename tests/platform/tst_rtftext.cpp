// Texts older rich-edit controls saved as RTF are shown as the words they carry; a font
// table or a picture leaking into the shown text would bury the violation's description.
#include "platform/text/RtfText.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

using namespace fire;

// Each row of plain_data() pairs a stored text with the text to be shown, and plain() runs once
// per row. It converts the stored text and also asks isRtf() about it, holding that answer against
// a rule written out in the test: blanks aside, RTF starts with "{\rtf". The rows cover text
// passed through, dropped groups, decoded characters and dropped NULs.
class RtfTextTest : public QObject {
    Q_OBJECT

private slots:
    void plain_data();
    void plain();
};

void RtfTextTest::plain_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // Braces and \par alone do not make a text RTF; without "{\rtf" at the start nothing in it is
    // decoded.
    QTest::newRow("plain text passes unchanged") << "Exit sign not lit {see \\par note}"
                                                 << "Exit sign not lit {see \\par note}";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("font and colour tables dropped")
        << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
           "{\\colortbl ;\\red255\\green0\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs20 "
           "Blocked exit\\par}"
        << "Blocked exit";
    QTest::newRow("paragraphs and tabs") << "{\\rtf1 First line\\par Second\\tab part\\line Third}"
                                         << "First line\nSecond\tpart\nThird";
    QTest::newRow("escaped characters") << "{\\rtf1 a \\{brace\\} and a \\\\ backslash}"
                                        << "a {brace} and a \\ backslash";
    // In the Windows code page 0x93 and 0x94 are curly quotes; read as Latin-1 they would be
    // control characters.
    QTest::newRow("hex bytes in the Windows code page")
        << "{\\rtf1 Caf\\'e9 \\'93quoted\\'94}" << QString::fromUtf8("Café “quoted”");
    QTest::newRow("unicode with its fallback skipped")
        << "{\\rtf1\\uc1 \\u8364?uro \\u-3?}" << QString::fromUtf8("€uro ") + QChar(0xFFFD);
    QTest::newRow("starred destinations hidden")
        << "{\\rtf1{\\*\\generator Riched20 10.0;}{\\*\\unknown stuff}Visible}"
        << "Visible";
    QTest::newRow("picture hidden") << "{\\rtf1 Before{\\pict\\wmetafile8 0a0b0c}After}"
                                    << "BeforeAfter";
    QTest::newRow("formatting groups keep their text") << "{\\rtf1 Keep {\\b bold} text}"
                                                       << "Keep bold text";
    // The closing \par adds nothing either: the shown text does not end in a line break.
    QTest::newRow("line breaks in the source are not text") << "{\\rtf1 one\r\ntwo\\par\r\n}"
                                                            << "onetwo";
    QTest::newRow("leading blanks still RTF") << "  {\\rtf1 Text}"
                                              << "Text";
    // A NUL, however the memo spells it, would cut the text short where windows copy it on.
    QTest::newRow("a NUL byte dropped") << QStringLiteral("{\\rtf1 a") + QChar(0) + "b}"
                                        << "ab";
    QTest::newRow("a NUL code point dropped") << "{\\rtf1 a\\u0 ?b}"
                                              << "ab";
    QTest::newRow("a NUL hex byte dropped") << "{\\rtf1 a\\'00b}"
                                            << "ab";
}

void RtfTextTest::plain()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(RtfText::plainText(stored), shown);
    QCOMPARE(RtfText::isRtf(stored), stored.trimmed().startsWith("{\\rtf"));
}

FIRE_TEST_APPLESS_MAIN(RtfTextTest)
#include "tst_rtftext.moc"
