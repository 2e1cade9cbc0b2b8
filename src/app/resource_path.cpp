/*
 * Turns asset names into native paths; the TAVRIN_PACKAGED build flag picks the base folder.
 */
#include "app/resource_path.h"

#include <QCoreApplication>
#include <QDir>

bool is_packaged_build()
{
#ifdef TAVRIN_PACKAGED
    return true;
#else
    return false;
#endif
}

QString resource_path(const QString& relative_path)
{
#ifdef TAVRIN_PACKAGED
    const QString base = QCoreApplication::applicationDirPath();
#else
    const QString base = QStringLiteral(TAVRIN_SOURCE_BASE);
#endif
    return asset_path_under(base, relative_path);
}

QString asset_path_under(const QString& base, const QString& relative_path)
{
    // Asset names are written with a backslash; it stands for the separator.
    QString relative = relative_path;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // filePath returns an absolute name unchanged, so base counts only for relative ones.
    return QDir::toNativeSeparators(QDir(base).filePath(relative));
}
