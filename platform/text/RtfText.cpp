/*
 * Pulls the readable text out of an RTF document in a single pass. read handles braces and
 * ordinary characters and hands each backslash to readControl; both send characters through put,
 * which drops them while the current group is hidden. A stack holds one GroupState per open group,
 * so a setting made inside a group ends with it. The position, the fallback count and the
 * group-start flag belong to the reader as a whole, and each step must move the position on, or
 * the loop would not end.
 */
#include "platform/text/RtfText.h"

#include <QStringDecoder>
#include <QVector>

namespace fire {

namespace {

// Destinations whose contents are not part of the shown text.
bool isHiddenDestination(const QString& word)
{
    static const QStringList hidden{"fonttbl",      "colortbl",
                                    "stylesheet",   "info",
                                    "pict",         "object",
                                    "header",       "footer",
                                    "headerl",      "headerr",
                                    "footerl",      "footerr",
                                    "listtable",    "listoverridetable",
                                    "revtbl",       "rsidtbl",
                                    "generator",    "xmlnstbl",
                                    "themedata",    "datastore",
                                    "latentstyles", "filetbl",
                                    "pgdsctbl"};
    return hidden.contains(word);
}

// The byte named by the two hex digits at pos, or -1 when there are not two.
int hexByte(const QString& text, qsizetype pos)
{
    // Both digits must lie inside the text; e9 gives 14 * 16 + 9 = 233.
    if (pos + 2 > text.size())
        return -1;
    int byte = 0;
    for (qsizetype i = pos; i < pos + 2; ++i) {
        const char16_t c = text.at(i).unicode();
        const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                          : c >= u'a' && c <= u'f' ? c - u'a' + 10
                          : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                   : -1;
        if (digit < 0)
            return -1;
        byte = byte * 16 + digit;
    }
    return byte;
}

QChar windows1252(int byte)
{
    const char raw = static_cast<char>(byte);
    QStringDecoder decoder("Windows-1252");
    // Without a decoder for this code page the byte serves as its own code point, which is right
    // for ASCII and for 0xA0 to 0xFF.
    if (!decoder.isValid())
        return QChar(byte);
    const QString decoded = decoder.decode(QByteArrayView(&raw, 1));
    return decoded.isEmpty() ? QChar(byte) : decoded.front();
}

struct GroupState {
    bool hidden = false;
    int unicodeSkip = 1;
};

class RtfReader {
public:
    explicit RtfReader(const QString& text) : text_(text) {}

    QString read()
    {
        QVector<GroupState> groups{GroupState{}};
        while (pos_ < text_.size()) {
            const QChar c = text_.at(pos_);
            if (c == u'{') {
                // The inner group starts as a copy, so everything inside a hidden group is hidden
                // too.
                groups.push_back(groups.back());
                ++pos_;
                groupStart_ = true;
                continue;
            }
            if (c == u'}') {
                // The bottom entry stays even when closing braces outnumber opening ones, because
                // groups.back() needs an element.
                if (groups.size() > 1)
                    groups.pop_back();
                ++pos_;
                groupStart_ = false;
                continue;
            }
            if (c == u'\\') {
                readControl(groups.back());
                continue;
            }
            groupStart_ = false;
            ++pos_;
            // Raw line breaks only wrap the source; they are passed over before the fallback
            // count, so they do not use it up.
            if (c == u'\r' || c == u'\n')
                continue;
            if (pendingSkip_ > 0) {
                --pendingSkip_;
                continue;
            }
            put(groups.back(), c);
        }
        // A final \par would otherwise leave empty lines at the end.
        while (out_.endsWith(u'\n'))
            out_.chop(1);
        return out_;
    }

private:
    // A NUL, whether a byte of the text, an escape or a code point, is dropped so that no
    // control byte cuts short the text a window copies into other records.
    void put(GroupState& state, QChar c)
    {
        if (!state.hidden && !c.isNull())
            out_ += c;
    }

    void readControl(GroupState& state)
    {
        // Read and cleared at once, since \* and the hidden destinations count only directly
        // behind the opening brace.
        const bool atGroupStart = groupStart_;
        groupStart_ = false;
        ++pos_; // the backslash
        if (pos_ >= text_.size())
            return;
        const QChar c = text_.at(pos_);
        if (!c.isLetter()) {
            ++pos_;
            if (c == u'*') {
                if (atGroupStart)
                    state.hidden = true;
            } else if (c == u'\'') {
                // Two hex digits name a byte; an escape without them is dropped.
                const int byte = hexByte(text_, pos_);
                if (byte < 0)
                    return;
                pos_ += 2;
                if (pendingSkip_ > 0)
                    --pendingSkip_;
                else
                    put(state, windows1252(byte));
            } else if (c == u'\\' || c == u'{' || c == u'}') {
                put(state, c);
            } else if (c == u'~') {
                put(state, QChar(0x00A0));
            } else if (c == u'_') {
                put(state, QChar(0x2011));
            } else if (c == u'\r' || c == u'\n') {
                // A backslash before CR LF gives one break, as the LF is then read as a raw line
                // break.
                put(state, u'\n');
            }
            return;
        }
        const qsizetype wordStart = pos_;
        while (pos_ < text_.size() && text_.at(pos_).isLetter())
            ++pos_;
        const QString word = text_.mid(wordStart, pos_ - wordStart);
        const qsizetype numberStart = pos_;
        if (pos_ < text_.size() && text_.at(pos_) == u'-')
            ++pos_;
        while (pos_ < text_.size() && text_.at(pos_).isDigit())
            ++pos_;
        const bool hasNumber = pos_ > numberStart;
        const int number = hasNumber ? text_.mid(numberStart, pos_ - numberStart).toInt() : 0;
        if (pos_ < text_.size() && text_.at(pos_) == u' ')
            ++pos_; // the delimiter belongs to the control word

        if (atGroupStart && isHiddenDestination(word)) {
            state.hidden = true;
        } else if (word == u"par" || word == u"line" || word == u"sect" || word == u"page") {
            put(state, u'\n');
        } else if (word == u"tab") {
            put(state, u'\t');
        } else if (word == u"emdash") {
            put(state, QChar(0x2014));
        } else if (word == u"endash") {
            put(state, QChar(0x2013));
        } else if (word == u"bullet") {
            put(state, QChar(0x2022));
        } else if (word == u"lquote") {
            put(state, QChar(0x2018));
        } else if (word == u"rquote") {
            put(state, QChar(0x2019));
        } else if (word == u"ldblquote") {
            put(state, QChar(0x201C));
        } else if (word == u"rdblquote") {
            put(state, QChar(0x201D));
        } else if (word == u"uc" && hasNumber) {
            state.unicodeSkip = qMax(0, number);
        } else if (word == u"u" && hasNumber) {
            // The number is a signed 16-bit one: -3913 stands for 61623. A character beyond U+FFFF
            // comes as two such words, one per surrogate.
            const char16_t code = static_cast<char16_t>(number < 0 ? number + 65536 : number);
            put(state, QChar(code));
            pendingSkip_ = state.unicodeSkip;
        } else if (word == u"bin" && hasNumber) {
            // Binary data is jumped over unread, since a brace in it would upset the group stack;
            // qMax keeps a negative count from moving back.
            pos_ += qMax(0, number);
        }
    }

    const QString& text_;
    qsizetype pos_ = 0;
    int pendingSkip_ = 0;
    bool groupStart_ = false;
    QString out_;
};

} // namespace

bool RtfText::isRtf(const QString& text)
{
    return text.trimmed().startsWith(QStringLiteral("{\\rtf"));
}

QString RtfText::plainText(const QString& text)
{
    if (!isRtf(text))
        return text;
    // The reader holds only a reference to the trimmed copy, a temporary that lasts to the end of
    // this statement, so reading must finish within it.
    return RtfReader(text.trimmed()).read();
}

} // namespace fire
