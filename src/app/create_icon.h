#pragma once

#include <QString>

// Draws the program icon and writes "icon.png" (256 pixels) and "icon.ico"
// (16, 32, 48, 64, 128 and 256 pixels) into output_dir, which is created
// when missing (a relative folder is taken from the working directory); then
// prints "[Icono generado] <ico path> y <png path>" on standard output.
// Throws imaging::ImagingError (a std::runtime_error) with a one-line message
// when the folder cannot be made or a file cannot be written; files written
// before that stay, and nothing is printed.
void generate_tavrin_icon(const QString& output_dir = QStringLiteral("assets"));
