#pragma once

#include <QString>
#include <QStringList>

namespace fire {

class IniDocument;

// An INI file such as DataReg.ini or Reports.ini, which users may also edit by hand. Each
// call reads the file as it is on disk and each write saves it at once, so several programs
// can share one file. A missing file reads as empty; a write that cannot be saved throws
// std::runtime_error. A file that is there but cannot be read (no permission, no text of
// the encodings IniDocument knows) also reads as empty, and every write to it throws, so it
// is never replaced by what was read of it. The folder must exist.
class IniFile {
public:
    explicit IniFile(const QString& fileName);

    QString fileName() const { return fileName_; }
    // Why the file cannot be read, naming it; empty when it can or is not there.
    QString problem() const;

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = {}) const;
    void writeString(const QString& section, const QString& key, const QString& value);
    // The default when the value is missing or not a whole number.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    void writeInteger(const QString& section, const QString& key, int value);
    // A whole number other than 0 is true; anything else gives the default.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    // Written as 1 or 0.
    void writeBool(const QString& section, const QString& key, bool value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList readSections() const;
    // The key names of the section.
    QStringList readSection(const QString& section) const;
    // "key=value" for each key of the section.
    QStringList readSectionValues(const QString& section) const;

    // Adds an empty section when the file has none of that name.
    void addSection(const QString& section);
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);
    // Writes are saved as they happen; nothing is left to flush.
    void updateFile() {}

private:
    // With why not when the file is there and cannot be read.
    IniDocument load(QString* problem = nullptr) const;
    // Throws when the file is there and cannot be read.
    IniDocument loadForWrite() const;
    void save(const IniDocument& document);

    QString fileName_;
};

} // namespace fire
