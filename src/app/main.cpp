#include "app/app_user_model_id.h"
#include "app/create_icon.h"
#include "app/resource_path.h"
#include "app/tavrin_app.h"

#include <QApplication>
#include <QFileInfo>

namespace {

int run(int argc, char* argv[])
{
    qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "1");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));

    // A development checkout without icon files draws them; a shipped
    // program never does.
    if (!QFileInfo::exists(resource_path(QStringLiteral("assets\\icon.ico"))) && !is_packaged_build()) {
        try {
            generate_tavrin_icon();
        } catch (...) {
        }
    }

    TavrinApp window;
    window.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    register_app_user_model_id();
    // A failing start-up ends the program quietly with exit code 1.
    try {
        return run(argc, argv);
    } catch (...) {
        return 1;
    }
}
