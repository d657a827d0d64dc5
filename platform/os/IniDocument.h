#pragma once

#include <optional>
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fire {

// The lines of an INI file, read and edited the way the old INI routines did: section and
// key names compare without regard to case, a value is everything after the first '='
// (blanks around it trimmed; commas and quotes are plain text), lines starting with ';'
// are comments. Edits leave every other line as it was, so hand-written files keep their
// comments and order. Where a name occurs twice, the first one counts.
class IniDocument {
public:
    // UTF-8 (with or without its byte order mark), UTF-16 (with its mark, or without it when
    // nearly every pair of bytes has its zero on the same side, as plain text gives) or,
    // failing UTF-8 without a mark, Latin-1; each written back as it was read. Zero bytes
    // that tell of no UTF-16, and a UTF-8 mark before text that is not UTF-8, are problems.
    static IniDocument fromBytes(const QByteArray& bytes);
    QByteArray toBytes() const;

    // Why the bytes are no text of those encodings (zero bytes outside UTF-16, say); empty
    // when they are. Such a document reads as empty, and is never to be written back.
    QString problem() const { return problem_; }

    QStringList sections() const;
    bool hasSection(const QString& section) const;
    QStringList keys(const QString& section) const;
    // "key=value" for each entry of the section.
    QStringList entries(const QString& section) const;
    std::optional<QString> value(const QString& section, const QString& key) const;

    void setValue(const QString& section, const QString& key, const QString& value);
    // Appends an empty section; false when it exists already.
    bool addSection(const QString& section);
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);

private:
    struct Range {
        qsizetype header = -1; // -1 when the section is missing
        qsizetype end = 0;     // one past its last line
    };
    Range find(const QString& section) const;
    qsizetype findKey(const Range& range, const QString& key) const;

    enum class Encoding { Utf8, Latin1, Utf16LE, Utf16BE };

    QStringList lines_;
    QString lineEnd_ = QStringLiteral("\n");
    Encoding encoding_ = Encoding::Utf8;
    bool byteOrderMark_ = false;
    QString problem_;
};

} // namespace fire
