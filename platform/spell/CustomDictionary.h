#pragma once

#include <QSet>
#include <QString>

namespace fire {

// A word list of the department's own: a UTF-8 text file, one word a line. A missing file is
// an empty list; the file and its folder are made when the first word is added. A word is
// accepted as listed, with its first letter capitalised, or all in capitals.
class CustomDictionary {
public:
    // The registry value that names the file (under SOFTWARE\Orvane\Tessaly).
    static constexpr const char* registryKey = "SOFTWARE\\Orvane\\Tessaly";
    static constexpr const char* registryValue = "CustomDictionary";

    // The file the setting names; by default Custom.vtc in the user's data folder.
    static QString configuredFileName();

    CustomDictionary() = default;
    explicit CustomDictionary(const QString& fileName) : fileName_(fileName) {}

    const QString& fileName() const { return fileName_; }
    // Reads the file; raises std::runtime_error when it exists but cannot be read.
    void load();
    bool accepts(const QString& word) const;
    // Appends the word to the file and accepts it from now on; raises std::runtime_error when
    // the file cannot be written.
    void add(const QString& word);

private:
    void remember(const QString& word);

    QString fileName_;
    QSet<QString> words_;
    QSet<QString> upper_;
};

} // namespace fire
