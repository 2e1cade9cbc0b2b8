// libFuzzer target: arbitrary bytes in a file named like a PNG, read by the
// logo loader at every height the program asks for (22 footer and surprise,
// 44 about banner, 50 about icon). Beyond crashes and sanitizer findings it
// checks what a logo must be when one comes back.
#include "app/logo_loader.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QString logo_path;

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "logo_loader_fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qt_argc = 1;
    static char* qt_argv[] = {(*argv)[0], nullptr};
    (void)argc;
    // QPixmap needs a GUI application; it lives as long as the process.
    new QGuiApplication(qt_argc, qt_argv);
    static QTemporaryDir dir;
    check(dir.isValid(), "no temporary folder");
    logo_path = dir.filePath(QStringLiteral("logo.png"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        QFile file(logo_path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input file");
        check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size), "short write");
    }
    for (const int target_height : {22, 44, 50}) {
        const QPixmap logo = load_trimmed_logo_pixmap(logo_path, target_height);
        if (logo.isNull())
            continue;
        check(logo.height() == 2 * target_height, "logo not twice the target height");
        check(logo.width() >= 1, "logo without width");
        check(logo.devicePixelRatio() == 2.0, "logo not at device pixel ratio 2");
    }
    return 0;
}
