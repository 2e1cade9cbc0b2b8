// create_icon: draws the program icon and writes assets/icon.png and
// assets/icon.ico below the working directory. Run it in src/app to refresh
// the committed icons. Exits 1 with one line on stderr when it cannot write.
#include "app/create_icon.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    try {
        generate_tavrin_icon();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "create_icon: %s\n", error.what());
        return 1;
    }
    return 0;
}
