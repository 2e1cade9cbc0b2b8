#pragma once

#include <QString>

#include <functional>

// The absolute path of an asset such as "assets\icon.ico": beside the
// executable in a packaged build, beside main.cpp in a development build.
// The file is not looked at.
QString resource_path(const QString& relative_path);

// The path of an asset name such as "assets\icon.ico" under the folder `base`.
QString asset_path_under(const QString& base, const QString& relative_path);

// Turns an asset name such as "assets\icon.ico" into a path: resource_path,
// or a test's own folder.
using AssetResolver = std::function<QString(const QString& relative_path)>;

// Whether this is a packaged build (fixed when the program is built).
bool is_packaged_build();
