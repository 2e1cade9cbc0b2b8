#pragma once

#include <QString>

// The main window's two style sheets; set on the window itself, they reach
// every widget and dialog below it.
const QString& dark_style_sheet();
const QString& light_style_sheet();
