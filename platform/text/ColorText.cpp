/*
 * Turns colours into preference text and back through one number with red in the low byte, green
 * in the middle and blue on top. Both directions try the table of names first and fall back to
 * digits; transparency is not kept.
 */
#include "platform/text/ColorText.h"

#include <array>

namespace fire {

namespace {

struct NamedColor {
    const char* name;
    quint32 value; // 0x00BBGGRR
};

// The named colours; a value named twice is written under its first name.
constexpr std::array<NamedColor, 22> namedColors{{
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},     {"clGreen", 0x008000},
    {"clOlive", 0x008080},  {"clNavy", 0x800000},       {"clPurple", 0x800080},
    {"clTeal", 0x808000},   {"clGray", 0x808080},       {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},    {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF},    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},  {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},  {"clMedGray", 0xA4A0A0},    {"clLtGray", 0xC0C0C0},
    {"clDkGray", 0x808080},
}};

quint32 valueOf(const QColor& color)
{
    // QColor(0x12, 0x34, 0x56) becomes 0x563412.
    return static_cast<quint32>(color.red()) | static_cast<quint32>(color.green()) << 8 |
           static_cast<quint32>(color.blue()) << 16;
}

QColor colorOf(quint32 value)
{
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                  static_cast<int>(value >> 16 & 0xFF));
}

} // namespace

QString ColorText::toText(const QColor& color)
{
    const quint32 value = valueOf(color);
    // The first match wins, so the order of the table counts: a colour read as clDkGray is written
    // back as clGray.
    for (const NamedColor& named : namedColors)
        if (named.value == value)
            return QString::fromLatin1(named.name);
    // Padded with zeros to eight digits, so 0x563412 is written as $00563412.
    return QStringLiteral("$%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<QColor> ColorText::fromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const NamedColor& named : namedColors)
        if (trimmed.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return colorOf(named.value);
    bool ok = false;
    quint32 value = 0;
    // A lone "$" or an empty text fails the conversion and gives nothing; "255" and "$FF" both
    // read as red.
    if (trimmed.startsWith(QLatin1Char('$')))
        value = trimmed.mid(1).toUInt(&ok, 16);
    else
        value = trimmed.toUInt(&ok, 10);
    // The high byte marks the old platform's system colours, which have no fixed value.
    if (!ok || value > 0xFFFFFF)
        return std::nullopt;
    return colorOf(value);
}

} // namespace fire
