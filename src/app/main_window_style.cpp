/*
 * Turns one table of style rules into the main window's dark and light style sheets, and supplies
 * a one-rule sheet for the colour dialog. Each table row holds a selector, the declarations common
 * to both themes and each theme's own, so a shared change is made once. The builder walks the
 * table for one theme and joins the rows into text in table order. The accessors build their sheet
 * on the first call and afterwards return the same string, so switching themes back and forth does
 * not assemble it again. Selectors with a # match widgets by object name, which ties the table to
 * the names TavrinApp sets.
 */
#include "app/main_window_style.h"

#include <optional>

namespace {

// One rule of the main window's sheets: the declarations both themes share,
// then each theme's own; no value means the theme has no such rule.
struct StyleRule {
    // Copied unchanged before the opening brace. The part after # must equal a widget's object
    // name exactly: _set_always_on_top, for one, switches the pin button between btnPinActive and
    // btnPinInactive and re-polishes to change its look.
    const char* selector;
    // May be empty, but not null. Every declaration ends with its own semicolon, because a theme's
    // text may be appended straight after it and would otherwise run into the last value.
    const char* shared;
    // An empty string and no value differ: "" still writes the rule with its shared part, while
    // nullopt drops the whole rule. A null pointer would count as a value and be dereferenced, so
    // absence has to be written as nullopt.
    std::optional<const char*> dark;
    // Same convention as for dark. Every row gives a value here, so the light sheet contains the
    // whole table.
    std::optional<const char*> light;
};

// clang-format off
const StyleRule RULES[] = {
    {"QMainWindow", "background: transparent;", "", ""},
    {"QFrame#rootContainer", "border-radius: 8px;", "background-color: #11141A; border: 1px solid #283347;", "background-color: #F8FAFC; border: 1px solid #CBD5E1;"},
    {"QWidget", "font-family: 'Segoe UI', system-ui, -apple-system, sans-serif;", "color: #E2E8F0;", "color: #0F172A;"},
    {"QLabel#appTitle", "font-size: 16px; font-weight: 700;", "color: #FFFFFF;", "color: #0F172A;"},
    {"QLabel#statusBadgeLive", "color: #FFFFFF; font-size: 10px; font-weight: 700; padding: 2px 7px; border-radius: 9px;", "background-color: #059669;", "background-color: #10B981;"},
    {"QLabel#statusBadgeFrozen", "color: #FFFFFF; font-size: 10px; font-weight: 700; padding: 2px 7px; border-radius: 9px;", "background-color: #D97706;", "background-color: #F59E0B;"},
    {"QPushButton#btnHeaderAction", "font-size: 12px; font-weight: 600; width: 28px; height: 26px; border-radius: 6px;", "background-color: #1E293B; border: 1px solid #334155; color: #F8FAFC;", "background-color: #FFFFFF; border: 1px solid #CBD5E1; color: #334155;"},
    {"QPushButton#btnHeaderAction:hover", "", "background-color: #334155;", "background-color: #F1F5F9; border-color: #94A3B8;"},
    {"QPushButton#btnLang", "font-size: 10px; font-weight: 700; letter-spacing: 0.3px; width: 30px; height: 26px; border-radius: 6px;", "background-color: #1E293B; border: 1px solid #334155; color: #F8FAFC;", "background-color: #FFFFFF; border: 1px solid #CBD5E1; color: #334155;"},
    {"QPushButton#btnLang:hover", "", "background-color: #334155;", "background-color: #F1F5F9; border-color: #94A3B8;"},
    {"QPushButton#btnPinActive", "border: 1px solid #3B82F6; font-size: 12px; font-weight: 600; width: 28px; height: 26px; border-radius: 6px;", "background-color: #1E293B; color: #60A5FA;", "background-color: #EFF6FF; color: #1D4ED8;"},
    {"QPushButton#btnPinInactive", "font-size: 12px; font-weight: 600; width: 28px; height: 26px; border-radius: 6px;", "background-color: #1E293B; border: 1px solid #334155; color: #94A3B8;", "background-color: #FFFFFF; border: 1px solid #CBD5E1; color: #64748B;"},
    {"QPushButton#btnPinInactive:hover", "", std::nullopt, "background-color: #F1F5F9;"},
    {"QPushButton#btnWindowMin", "background-color: transparent; border: none; font-size: 14px; font-weight: bold; width: 26px; height: 26px; border-radius: 6px;", "color: #94A3B8;", "color: #64748B;"},
    {"QPushButton#btnWindowMin:hover", "", "background-color: #1E293B; color: #FFFFFF;", "background-color: #E2E8F0; color: #0F172A;"},
    {"QPushButton#btnWindowClose", "background-color: transparent; border: none; font-size: 13px; font-weight: bold; width: 26px; height: 26px; border-radius: 6px;", "color: #94A3B8;", "color: #64748B;"},
    {"QPushButton#btnWindowClose:hover", "background-color: #EF4444; color: #FFFFFF;", "", ""},
    {"QFrame#formatCard", "border-radius: 8px;", "background-color: #171B24; border: 1px solid #232B3B;", "background-color: #FFFFFF; border: 1px solid #E2E8F0;"},
    {"QFrame#formatCard:hover", "border: 1px solid #3B82F6;", "", "background-color: #F8FAFC;"},
    {"QLabel#cardTitle", "font-size: 11px; font-weight: 700;", "color: #94A3B8;", "color: #64748B;"},
    {"QLineEdit#cardValue", "background: transparent; border: none; font-size: 13px; font-weight: 600; font-family: 'Consolas', 'Cascadia Code', monospace;", "color: #F8FAFC;", "color: #0F172A;"},
    {"QPushButton#btnCopy", "font-size: 11px; font-weight: 600; padding: 5px 8px; border-radius: 5px;", "background-color: #222937; border: 1px solid #374151; color: #CBD5E1;", "background-color: #F1F5F9; border: 1px solid #CBD5E1; color: #334155;"},
    {"QPushButton#btnCopy:hover", "background-color: #3B82F6; color: #FFFFFF;", "border: 1px solid #60A5FA;", "border: 1px solid #2563EB;"},
    {"QLabel#historyHeader", "font-size: 11px; font-weight: 700; text-transform: uppercase; letter-spacing: 0.5px;", "color: #94A3B8;", "color: #475569;"},
    {"QFrame#colorSlot", "border-radius: 8px;", "background-color: #161A23; border: 1px solid #232936;", "background-color: #FFFFFF; border: 1px solid #E2E8F0;"},
    {"QFrame#colorSlot:hover", "border: 1px solid #3B82F6;", "background-color: #1E2533;", "background-color: #EFF6FF;"},
    {"QFrame#slotColorBox", "border-radius: 6px;", "border: 1px dashed #334155;", "border: 1px dashed #CBD5E1;"},
    {"QLabel#slotHexLabel", "font-size: 9px; font-weight: 600;", "color: #CBD5E1;", "color: #334155;"},
    {"QPushButton#btnClearHistory", "background-color: transparent; border: none; font-size: 10px; font-weight: 600; padding: 2px 7px; border-radius: 4px;", "color: #94A3B8;", "color: #64748B;"},
    {"QPushButton#btnClearHistory:hover", "", "background-color: rgba(239, 68, 68, 0.2); color: #F87171;", "background-color: #FEE2E2; color: #DC2626;"},
    {"QPushButton#slotRemoveBtn", "background-color: rgba(15, 23, 42, 0.82); color: #FFFFFF; border: 1px solid rgba(255, 255, 255, 0.75); border-radius: 8px; font-size: 11px; font-weight: 700; padding: 0px 0px 1px 0px;", "", ""},
    {"QPushButton#slotRemoveBtn:hover", "background-color: #EF4444; border-color: #FFFFFF;", "", ""},
    {"QMenu#historyContextMenu", "border-radius: 8px; padding: 4px;", "background-color: #1E2533; border: 1px solid #334155;", "background-color: #FFFFFF; border: 1px solid #CBD5E1;"},
    {"QMenu#historyContextMenu::item", "font-size: 11px; padding: 6px 14px; border-radius: 5px;", "color: #E2E8F0;", "color: #0F172A;"},
    {"QMenu#historyContextMenu::item:selected", "", "background-color: #2563EB; color: #FFFFFF;", "background-color: #EFF6FF; color: #1D4ED8;"},
    {"QMenu#historyContextMenu::separator", "height: 1px; margin: 4px 8px;", "background-color: #334155;", "background-color: #E2E8F0;"},
    {"QPushButton#btnFreeze", "background-color: #2563EB; border: none; color: #FFFFFF; font-size: 12px; font-weight: 600; padding: 9px; border-radius: 7px;", "", ""},
    {"QPushButton#btnFreeze:hover", "background-color: #1D4ED8;", "", ""},
    {"QPushButton#btnResume", "background-color: #D97706; border: none; color: #FFFFFF; font-size: 12px; font-weight: 600; padding: 9px; border-radius: 7px;", "", ""},
    {"QPushButton#btnResume:hover", "background-color: #B45309;", "", ""},
    {"QPushButton#btnPalette", "font-size: 12px; font-weight: 600; padding: 9px; border-radius: 7px;", "background-color: #1E293B; border: 1px solid #334155; color: #F8FAFC;", "background-color: #FFFFFF; border: 1px solid #CBD5E1; color: #334155;"},
    {"QPushButton#btnPalette:hover", "", "background-color: #334155; border-color: #475569;", "background-color: #F1F5F9; border-color: #94A3B8;"},
    {"QLabel#toastLabel", "font-size: 11px; font-weight: 600; border-radius: 5px; padding: 2px 8px;", "background-color: #065F46; color: #A7F3D0;", "background-color: #ECFDF5; color: #065F46; border: 1px solid #A7F3D0;"},
    {"QLabel#hintText", "font-size: 11px; font-weight: 700;", "color: #E2E8F0;", "color: #1E293B;"},
    {"QFrame#footerDivider", "border: none;", "background-color: #232B3B;", "background-color: #E2E8F0;"},
    {"QLabel#footerBrandLogo", "background-color: transparent; border-radius: 6px; padding: 3px 6px;", "", ""},
    {"QLabel#footerBrandLogo:hover", "", "background-color: #1E293B;", "background-color: #EFF6FF;"},
};
// clang-format on

QString build_sheet(bool dark)
{
    // Table order becomes sheet order, and where two matching rules are equally specific the later
    // one wins, so moving rows can change the result.
    QString sheet;
    for (const StyleRule& rule : RULES) {
        // One star on this gives the text pointer, two give the text's first character; the tests
        // below rely on both.
        const std::optional<const char*>& own = dark ? rule.dark : rule.light;
        // Tests for a missing value, not for empty text. In the dark theme this skips
        // btnPinInactive:hover, so a hovered unpinned button keeps the look of its plain
        // btnPinInactive rule.
        if (!own)
            continue;
        sheet += QLatin1String(rule.selector);
        sheet += QLatin1String(" { ");
        sheet += QLatin1String(rule.shared);
        // A non-zero first character means the theme adds something. For btnWindowClose:hover it
        // is the terminating zero in both themes, so the rule closes right after the shared red
        // background and white text.
        if (**own) {
            // The space only separates two non-empty parts. Dark colorSlot:hover gives "border:
            // 1px solid #3B82F6; background-color: #1E2533;", while btnLang:hover, with nothing
            // shared, starts directly with its own background.
            if (*rule.shared)
                sheet += QLatin1Char(' ');
            sheet += QLatin1String(*own);
        }
        sheet += QLatin1String(" }\n");
    }
    return sheet;
}

} // namespace

const QString& dark_style_sheet()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // returned reference while it runs. Edits to the table show only after a rebuild of the
    // program.
    static const QString sheet = build_sheet(true);
    return sheet;
}

const QString& light_style_sheet()
{
    // A separate static from the dark one: each theme is assembled only when first asked for.
    static const QString sheet = build_sheet(false);
    return sheet;
}

const QString& colour_dialog_style_sheet()
{
    // In Qt a widget's own sheet wins over an inherited one where they conflict, so on the dialog
    // this colour beats the window's QWidget colour, while the font family from that rule still
    // applies. The value repeats the light QWidget text colour of the table and has to be changed
    // along with it.
    static const QString sheet = QStringLiteral("QWidget { color: #0F172A; }\n");
    return sheet;
}
