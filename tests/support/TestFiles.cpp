#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace fire::test {

QDir TestFiles::checkout()
{
    // The compiler may name this file relative to the build folder, which holds the test
    // programs' folder.
    QFileInfo file(QStringLiteral(__FILE__));
    if (file.isRelative())
        file.setFile(QCoreApplication::applicationDirPath() + QStringLiteral("/../") +
                     file.filePath());
    return QDir(file.absolutePath() + QStringLiteral("/../.."));
}

QByteArray TestFiles::read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestFiles::write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTest::qFail(qPrintable(QStringLiteral("cannot write ") + path), __FILE__, __LINE__);
        return;
    }
    file.write(bytes);
}

} // namespace fire::test
