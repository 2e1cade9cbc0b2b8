#pragma once

#include <QString>

// The main window's two style sheets; set on the window itself, they reach
// every widget and dialog below it.
const QString& dark_style_sheet();
const QString& light_style_sheet();

// The colour dialog's own sheet. The dialog keeps the toolkit's light ground
// in both themes, so it keeps the light theme's text colour too: the dark
// sheet's light text would reach it otherwise.
const QString& colour_dialog_style_sheet();
