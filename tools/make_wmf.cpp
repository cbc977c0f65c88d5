// Writes the sample metafile marker, metafiles written the way drawing programs and office suites write
// them, and the broken metafiles the tests and the fuzzer start from.
// Usage: make_wmf [repository root]
#include "AtomicFile.h"
#include "WmfWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdio>

namespace {
// Replaces the file whole, in a folder made when missing, so that a failed run leaves the old fixture.
bool Write(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).path()) || !WriteFileAtomically(path, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    const QDir root(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KELVORA_DEFAULT_ROOT));
    bool ok = Write(root.filePath(QStringLiteral("tests/fixtures/wmf/marker.wmf")), Wmf::SampleMarker());
    ok = Write(root.filePath(QStringLiteral("tests/fixtures/wmf/drawing_program.wmf")), Wmf::AsDrawingProgramWrites())
        && ok;
    ok = Write(root.filePath(QStringLiteral("tests/fixtures/wmf/office_suite.wmf")), Wmf::AsOfficeSuiteWrites()) && ok;
    ok = Write(root.filePath(QStringLiteral("tests/fixtures/wmf/anisotropic.wmf")), Wmf::HandMadeAnisotropic(false))
        && ok;
    ok = Write(root.filePath(QStringLiteral("tests/fixtures/hostile/pic_sizes_lie.wmf")), Wmf::SizesThatLie()) && ok;
    ok = Write(root.filePath(QStringLiteral("tests/fixtures/hostile/pic_truncated.wmf")), Wmf::Truncated()) && ok;
    ok = Write(root.filePath(QStringLiteral("tests/fixtures/hostile/pic_record_loops.wmf")), Wmf::RecordThatLoops())
        && ok;
    ok = Write(root.filePath(QStringLiteral("fuzz/corpus/fuzz_picture/marker.wmf")), Wmf::SampleMarker()) && ok;
    ok = Write(root.filePath(QStringLiteral("fuzz/corpus/fuzz_picture/drawing_program.wmf")),
             Wmf::AsDrawingProgramWrites())
        && ok;
    ok = Write(root.filePath(QStringLiteral("fuzz/corpus/fuzz_picture/office_suite.wmf")), Wmf::AsOfficeSuiteWrites())
        && ok;
    ok =
        Write(root.filePath(QStringLiteral("fuzz/corpus/fuzz_picture/record_loops.wmf")), Wmf::RecordThatLoops()) && ok;
    return ok ? 0 : 1;
}
