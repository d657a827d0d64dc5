#include "core/codes/FireCodeExchangeFile.h"

#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/StoredProc.h"

#include <QFile>
#include <QSaveFile>

namespace fire {

namespace {

QByteArray fixed(const QString& value, int width)
{
    // toLatin1 writes "?" for what Latin-1 cannot hold.
    return value.left(width).leftJustified(width, QLatin1Char(' ')).toLatin1();
}

QString field(const QByteArray& bytes, int from, int width)
{
    QString value = QString::fromLatin1(bytes.mid(from, width));
    qsizetype end = value.size();
    while (end > 0 && value.at(end - 1) == QLatin1Char(' '))
        --end;
    value.truncate(end);
    return value;
}

int percent(qint64 done, qint64 all)
{
    return all > 0 ? static_cast<int>(done * 100 / all) : 100;
}

// Reports a percentage only when it changes, so a long file is not slowed by its bar.
class ProgressSteps {
public:
    explicit ProgressSteps(const FireCodeExchangeFile::Progress& progress) : progress_(progress) {}
    void report(int value)
    {
        if (progress_ && value != last_) {
            last_ = value;
            progress_(value);
        }
    }

private:
    const FireCodeExchangeFile::Progress& progress_;
    int last_ = -1;
};

} // namespace

ImportLineFailed::ImportLineFailed(int number, const QString& why)
    : std::runtime_error(
          QStringLiteral("Line %1 of the file could not be imported: %2\nNothing was imported.")
              .arg(number)
              .arg(why)
              .toStdString()),
      lineNumber(number), reason(why)
{
}

QByteArray FireCodeExchangeFile::FormatLine(const Line& line)
{
    return fixed(line.title, TitleWidth) + fixed(line.code, CodeWidth) +
           fixed(line.description, DescriptionWidth) + QByteArrayLiteral("\r\n");
}

FireCodeExchangeFile::Line FireCodeExchangeFile::ParseLine(const QByteArray& bytes)
{
    return {field(bytes, 0, TitleWidth), field(bytes, TitleWidth, CodeWidth),
            field(bytes, TitleWidth + CodeWidth, DescriptionWidth)};
}

int FireCodeExchangeFile::Export(const QString& databaseName, const QString& path,
                                 const Progress& progress)
{
    Query codes(databaseName, QStringLiteral("SELECT TITLE, CODE, DESCRIPTION FROM VIEWCODES "
                                             "ORDER BY TITLE_ID, CODE"));
    codes.open();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(
            QStringLiteral("Cannot create %1: %2").arg(path, file.errorString()).toStdString());
    ProgressSteps steps(progress);
    steps.report(0);
    const int all = codes.recordCount();
    int written = 0;
    for (codes.first(); !codes.eof(); codes.next()) {
        file.write(FormatLine(
            {codes.field(0).asString(), codes.field(1).asString(), codes.field(2).asString()}));
        steps.report(percent(++written, all));
    }
    if (!file.commit())
        throw std::runtime_error(
            QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()).toStdString());
    steps.report(100);
    return written;
}

int FireCodeExchangeFile::Import(const QString& databaseName, const QString& path,
                                 const Progress& progress)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()).toStdString());
    const qint64 size = file.size();
    StoredProc process(databaseName, QStringLiteral("PROCESS_FIRECODES"));
    ProgressSteps steps(progress);
    steps.report(0);
    Database& db = Database::byName(databaseName);
    Transaction transaction(db);
    int number = 0;
    int filed = 0;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        ++number;
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        // The blank line a file may end with is no code.
        if (bytes.isEmpty())
            continue;
        const Line line = ParseLine(bytes);
        try {
            process.paramByName(QStringLiteral("TITLE")).setValue(line.title);
            process.paramByName(QStringLiteral("TITLE_ID")).setValue(0);
            process.paramByName(QStringLiteral("CODE")).setValue(line.code);
            process.paramByName(QStringLiteral("DESCRIPTION")).setValue(line.description);
            process.execProc();
        } catch (const std::exception& e) {
            throw ImportLineFailed(number, QString::fromUtf8(e.what()));
        }
        ++filed;
        steps.report(percent(file.pos(), size));
    }
    transaction.commit();
    steps.report(100);
    return filed;
}

} // namespace fire
