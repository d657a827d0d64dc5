/*
 * Feeds saved inputs to a fuzz harness without a fuzzing engine: main expands folders, and replay
 * reads each file whole and passes its bytes to the linked entry point.
 */
#include <cstdint>
#include <cstdio>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int replay(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    // Printed before the harness runs, so after an abort the last path on stderr is the input that
    // caused it.
    std::fprintf(stderr, "%s\n", qPrintable(path));
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size()));
    return 0;
}

} // namespace

// Runs the harness once over every file named or found below a named folder; a harness that
// crashes or aborts fails the run.
int main(int argc, char** argv)
{
    int inputs = 0;
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(arg).isDir()) {
            QDirIterator files(arg, QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                failed += replay(files.next());
                ++inputs;
            }
        } else {
            failed += replay(arg);
            ++inputs;
        }
    }
    std::fprintf(stderr, "%d inputs replayed\n", inputs);
    // A run that found no input, such as on an empty folder, exits 1 too.
    return inputs == 0 || failed ? 1 : 0;
}
