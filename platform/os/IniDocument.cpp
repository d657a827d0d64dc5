/*
 * Turns the bytes of an INI file into lines, answers questions and makes edits on those lines, and
 * turns them back into bytes. fromBytes() settles the encoding, the mark and the line end, which
 * toBytes() uses again. No parsed tree is kept: sectionName() and entry() judge a line each time
 * it is looked at, find() gives the lines of a section and findKey() searches within them. A range
 * or line index therefore holds only until lines_ changes.
 */
#include "platform/os/IniDocument.h"

#include <QStringDecoder>

namespace fire {

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");
const QByteArray utf16LeBom("\xFF\xFE", 2);
const QByteArray utf16BeBom("\xFE\xFF", 2);
const QString notIniText = QStringLiteral("it is no text in UTF-8, UTF-16 or Latin-1");
const QString notUtf8Text =
    QStringLiteral("it starts with the mark of UTF-8 but its text is not UTF-8");

// Text after the bracket is ignored, so "[ Main ] x" gives "Main". Without a closing bracket the
// rest of the line is the name. "[]" gives an empty name, which still counts as a header, unlike
// nullopt.
std::optional<QString> sectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith('['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(']');
    return trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

struct Entry {
    QString key;
    QString value;
};

// Headers are ruled out first, since "[a=b]" would otherwise pass as an entry. "a = b = c" gives
// the key "a" and the value "b = c"; a line with nothing before the '=' is no entry.
std::optional<Entry> entry(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(';') || trimmed.startsWith('['))
        return std::nullopt;
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return std::nullopt;
    Entry result{line.left(equals).trimmed(), line.mid(equals + 1).trimmed()};
    if (result.key.isEmpty())
        return std::nullopt;
    return result;
}

// Blanks around a name do not count, in the file or in the caller's name.
bool sameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

IniDocument IniDocument::fromBytes(const QByteArray& bytes)
{
    IniDocument document;
    QByteArray content = bytes;
    // The mark is cut off before decoding so that it does not become part of the first line, where
    // it would hide a section header.
    if (content.startsWith(utf8Bom)) {
        document.byteOrderMark_ = true;
        content.remove(0, utf8Bom.size());
    } else if (content.startsWith(utf16LeBom) || content.startsWith(utf16BeBom)) {
        document.byteOrderMark_ = true;
        document.encoding_ = content.startsWith(utf16LeBom) ? Encoding::Utf16LE : Encoding::Utf16BE;
        content.remove(0, 2);
    } else if (content.contains('\0')) {
        // Saved as "Unicode" without its mark: the ASCII characters of the lines give nearly
        // every pair of bytes its zero, always on the same side. A zero byte here and there
        // (a stray one in a text file, a binary file) is no such pattern.
        const qsizetype pairs = content.size() / 2;
        qsizetype zeroFirst = 0, zeroSecond = 0;
        for (qsizetype i = 0; i + 1 < content.size(); i += 2) {
            zeroFirst += content.at(i) == '\0' ? 1 : 0;
            zeroSecond += content.at(i + 1) == '\0' ? 1 : 0;
        }
        // Nine tenths in whole numbers: of 20 pairs, 18 zeros pass (180 >= 180) and 17 do not (170
        // < 180).
        const auto nearlyEvery = [pairs](qsizetype count) { return count * 10 >= pairs * 9; };
        // Exactly one side must pass. ASCII text has its zero in the high byte, which comes second
        // in little-endian order: "A=" is 41 00 3D 00. Zeros on both sides, on neither, or an odd
        // size mean no UTF-16.
        if (content.size() % 2 == 0 && nearlyEvery(zeroFirst) != nearlyEvery(zeroSecond))
            document.encoding_ = nearlyEvery(zeroSecond) ? Encoding::Utf16LE : Encoding::Utf16BE;
        else
            document.problem_ = notIniText;
    }
    QString text;
    if (document.encoding_ == Encoding::Utf16LE || document.encoding_ == Encoding::Utf16BE) {
        QStringDecoder decoder(document.encoding_ == Encoding::Utf16LE ? QStringDecoder::Utf16LE
                                                                       : QStringDecoder::Utf16BE);
        // The conversion runs in this assignment, so hasError() tells something only after it. An
        // odd size leaves half a character at the end and is refused too.
        text = decoder(content);
        if (decoder.hasError() || content.size() % 2 != 0)
            document.problem_ = notIniText;
    } else if (document.problem_.isEmpty()) {
        // Files edited by hand on older systems may be Latin-1; they are written back the same
        // way.
        QStringDecoder decoder(QStringDecoder::Utf8);
        text = decoder(content);
        if (decoder.hasError() && document.byteOrderMark_)
            // Written back, it would lose either its mark or its characters.
            document.problem_ = notUtf8Text;
        else if (decoder.hasError()) {
            // Latin-1 has a character for every byte and cannot fail, so it is tried only once
            // UTF-8 has been ruled out.
            document.encoding_ = Encoding::Latin1;
            text = QString::fromLatin1(content);
        }
    }
    // Four-byte Unicode and binary files come this far with zero characters: read as lines,
    // they would give a part of the file.
    if (text.contains(QChar(0)))
        document.problem_ = notIniText;
    // Leaves before lines_ is filled, which is what makes such a document read as empty.
    if (!document.problem_.isEmpty())
        return document;
    // One such pair anywhere decides for the whole document, as toBytes() ends every line with
    // lineEnd_.
    if (text.contains(QStringLiteral("\r\n")))
        document.lineEnd_ = QStringLiteral("\r\n");
    document.lines_ = text.split('\n');
    // "a=1\n" splits into "a=1" and an empty piece. That piece is no line, and since toBytes()
    // puts an end after each line, keeping it would add a blank line on every save.
    if (text.endsWith('\n'))
        document.lines_.removeLast();
    for (QString& line : document.lines_) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    // Splitting an empty text gives one empty line, which would be written back as a line end.
    if (text.isEmpty())
        document.lines_.clear();
    return document;
}

QByteArray IniDocument::toBytes() const
{
    QString text;
    for (const QString& line : lines_)
        text += line + lineEnd_;
    switch (encoding_) {
    case Encoding::Latin1:
        return text.toLatin1();
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool little = encoding_ == Encoding::Utf16LE;
        QStringEncoder encoder(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        // The encoder writes no mark by default, so it is put in front by hand.
        QByteArray bytes = encoder(text);
        if (byteOrderMark_)
            bytes.prepend(little ? utf16LeBom : utf16BeBom);
        return bytes;
    }
    case Encoding::Utf8:
        break;
    }
    QByteArray bytes = text.toUtf8();
    if (byteOrderMark_)
        bytes.prepend(utf8Bom);
    return bytes;
}

QStringList IniDocument::sections() const
{
    QStringList names;
    for (const QString& line : lines_) {
        const std::optional<QString> name = sectionName(line);
        // The first spelling is kept: "[Main]" and a later "[MAIN]" give just "Main".
        if (name && !names.contains(*name, Qt::CaseInsensitive))
            names << *name;
    }
    return names;
}

bool IniDocument::hasSection(const QString& section) const
{
    return find(section).header >= 0;
}

QStringList IniDocument::keys(const QString& section) const
{
    QStringList names;
    const Range range = find(section);
    // The test of header matters: for a missing section the range is -1 to the end of the file,
    // and the loop would read all lines.
    for (qsizetype i = range.header + 1; range.header >= 0 && i < range.end; ++i) {
        const std::optional<Entry> e = entry(lines_.at(i));
        if (e && !names.contains(e->key, Qt::CaseInsensitive))
            names << e->key;
    }
    return names;
}

QStringList IniDocument::entries(const QString& section) const
{
    QStringList result;
    const QStringList names = keys(section);
    // keys() drops repeats and value() takes the first match, so "a=1" followed by "A=2" gives
    // only "a=1".
    for (const QString& key : names)
        result << key + '=' + value(section, key).value_or(QString());
    return result;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const Range range = find(section);
    const qsizetype line = findKey(range, key);
    if (line < 0)
        return std::nullopt;
    // findKey() returns only lines that entry() accepts, so the optional holds an entry here.
    return entry(lines_.at(line))->value;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    const Range range = find(section);
    if (range.header < 0) {
        // Sets the new section off with a blank line, unless the file is empty or already ends in
        // one.
        if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty())
            lines_ << QString();
        lines_ << '[' + section + ']' << key + '=' + value;
        return;
    }
    const qsizetype line = findKey(range, key);
    if (line >= 0) {
        // Keeps the file's spelling of the key, not the caller's: setting "name" to 2 turns "Name
        // = 1" into "Name=2".
        lines_[line] = entry(lines_.at(line))->key + '=' + value;
        return;
    }
    // After the section's last line that says something, so blank lines before the next
    // section stay where they are.
    qsizetype insertAt = range.end;
    // Stops right below the header. With the header at 3, blank lines at 4 and 5 and the end at 6,
    // the entry goes in at 4.
    while (insertAt > range.header + 1 && lines_.at(insertAt - 1).trimmed().isEmpty())
        --insertAt;
    lines_.insert(insertAt, key + '=' + value);
}

bool IniDocument::addSection(const QString& section)
{
    if (hasSection(section))
        return false;
    if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty())
        lines_ << QString();
    lines_ << '[' + section + ']';
    return true;
}

bool IniDocument::removeKey(const QString& section, const QString& key)
{
    Range range = find(section);
    bool removed = false;
    // Takes out every repeat of the key, since a second one left behind would become its value.
    for (qsizetype line = findKey(range, key); line >= 0; line = findKey(range, key)) {
        lines_.removeAt(line);
        // The lines below have moved up by one; with the old end the search would run into the
        // next section or past the last line.
        --range.end;
        removed = true;
    }
    return removed;
}

bool IniDocument::removeSection(const QString& section)
{
    const Range range = find(section);
    if (range.header < 0)
        return false;
    // Comments and blank lines up to the next header go with the section.
    lines_.remove(range.header, range.end - range.header);
    return true;
}

IniDocument::Range IniDocument::find(const QString& section) const
{
    Range range;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const std::optional<QString> name = sectionName(lines_.at(i));
        if (!name)
            continue;
        // Tested before the name, so any following header closes the range, even one that repeats
        // the same name.
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (sameName(*name, section))
            range.header = i;
    }
    // Reached when the section is the last one or missing; header tells the two apart.
    range.end = lines_.size();
    return range;
}

qsizetype IniDocument::findKey(const Range& range, const QString& key) const
{
    for (qsizetype i = range.header + 1; range.header >= 0 && i < range.end; ++i) {
        const std::optional<Entry> e = entry(lines_.at(i));
        if (e && sameName(e->key, key))
            return i;
    }
    return -1;
}

} // namespace fire
