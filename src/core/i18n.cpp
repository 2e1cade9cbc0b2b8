/*
 * Holds the interface texts in Spanish and English and looks them up by language and key. A lookup
 * picks a catalogue, searches it for the key, falls back to the other catalogues when the key is
 * not there, and last fills the named placeholders. The helpers hand out pointers into the
 * constant table and use null for "not found", so text is copied only once the search is over. A
 * missing language, key or value never raises an error; it shows up as fallback text, the bare key
 * or an unfilled placeholder.
 */
#include "core/i18n.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace i18n {

// To add a text, put its key in both lists: a key left out of one is not reported, and tr quietly
// shows the other language. Placeholder names are part of the contract with the callers, so
// {hex_val} and {hex_code} are not interchangeable, and a translation must keep the name while it
// may move it within the sentence. In the texts with HTML tags a plain ampersand is written as an
// entity. The table is built during static initialisation, so static initialisers in other source
// files must not count on it being filled.
const QList<Catalogue> MAIN_STRINGS = {
    {u"es"_s, {
        {u"status_live"_s, u"EN VIVO"_s},
        {u"status_paused"_s, u"PAUSADO"_s},
        {u"tooltip_lang"_s, u"Idioma: Español — Clic para cambiar a inglés"_s},
        {u"toast_lang_changed"_s, u"Idioma cambiado a Español"_s},
        {u"tooltip_about"_s, u"Acerca de Tavrin"_s},
        {u"tooltip_theme"_s, u"Cambiar modo Claro / Oscuro"_s},
        {u"tooltip_pin"_s, u"Fijar siempre al frente"_s},
        {u"tooltip_minimize"_s, u"Minimizar"_s},
        {u"tooltip_close"_s, u"Cerrar"_s},
        {u"btn_copy"_s, u"Copiar"_s},
        {u"btn_copied"_s, u"¡Copiado!"_s},
        {u"toast_format_copied"_s, u"¡{val} copiado al portapapeles!"_s},
        {u"btn_freeze"_s, u"⏸ Congelar / Copiar (Espacio)"_s},
        {u"btn_resume"_s, u"▶ Reanudar captura (Espacio)"_s},
        {u"btn_palette"_s, u"🎨 Paleta..."_s},
        {u"footer_hint"_s, u"Usa la tecla Espacio para congelar y copiar el color seleccionado"_s},
        {u"tooltip_brand"_s, u"Desarrollado por Orvane — Clic para ver Acerca de"_s},
        {u"toast_color_copied"_s, u"¡Color {hex_val} copiado al portapapeles!"_s},
        {u"palette_dialog_title"_s, u"Seleccionar color de la paleta"_s},
        {u"toast_color_selected"_s, u"¡Color {hex_val} seleccionado y copiado!"_s},
        {u"toast_history_copied"_s, u"¡{hex_code} copiado del historial!"_s},
        {u"toast_history_removed"_s, u"Color {hex_code} eliminado del historial"_s},
        {u"toast_history_cleared"_s, u"Historial de colores limpiado"_s},
        {u"history_header"_s, u"Historial reciente (últimos {max_items})"_s},
        {u"history_btn_clear"_s, u"Limpiar"_s},
        {u"history_tooltip_clear"_s, u"Vaciar todo el historial"_s},
        {u"history_tooltip_remove"_s, u"Eliminar del historial"_s},
        {u"history_slot_tooltip"_s, u"Clic: copiar {hex_code} | Clic derecho o ×: eliminar"_s},
        {u"history_ctx_copy"_s, u"Copiar {hex_code}"_s},
        {u"history_ctx_remove"_s, u"Eliminar del historial"_s},
        {u"history_ctx_clear"_s, u"Limpiar todo el historial"_s},
        {u"magnifier_tooltip"_s, u"Lupa de precisión: el recuadro central indica el píxel exacto"_s},
        {u"magnifier_no_signal"_s, u"Sin señal"_s},
        {u"about_window_title"_s, u"Acerca de Tavrin"_s},
        {u"about_version"_s, u"Versión {version}"_s},
        {u"about_desc"_s, u"Captura, identifica y copia cualquier color de tu pantalla al instante."_s},
        {u"about_features"_s, u"<b>Todo lo que necesitas para trabajar con color:</b><br>• <b>Lupa de precisión:</b> apunta al píxel exacto.<br>• <b>Formatos al instante:</b> obtén HEX, RGB, HSL y CMYK en un clic.<br>• <b>Captura ultrarrápida:</b> congela y copia el color con la barra Espaciadora.<br>• <b>Historial y paleta:</b> recupera tus últimos colores o elige tonos a medida."_s},
        {u"about_license"_s, u"<b>Licencia:</b> Tavrin es freeware: puedes usarlo y compartirlo gratis, pero no venderlo ni modificarlo. Se ofrece \"tal cual\", sin garantía de ningún tipo.<br>© 2026 Orvane. Todos los derechos reservados."_s},
        {u"about_developed_by"_s, u"Desarrollado por <b>Orvane</b>"_s},
        {u"about_btn_close"_s, u"Aceptar"_s},
        {u"about_donate_title"_s, u"¿Te resultó útil Tavrin?"_s},
        {u"about_donate_body"_s, u"Si esta aplicación te ayuda en tu día a día, puedes apoyarnos con un donativo o dejarnos un mensaje de agradecimiento en:"_s},
        {u"egg_window_title"_s, u"¡Sorpresa en Tavrin!"_s},
        {u"egg_title"_s, u"¡Encontraste una sorpresa!"_s},
        {u"egg_subtitle"_s, u"¡Descubriste una combinación secreta escondida en Tavrin!"_s},
        {u"egg_body"_s, u"Gracias por elegir y usar los productos de <b>Orvane</b>. Cada píxel de esta herramienta fue diseñado con dedicación para acompañar tu creatividad día a día."_s},
        {u"egg_btn_replay"_s, u"Abrir de nuevo"_s},
        {u"egg_btn_close"_s, u"¡Genial!"_s}
    }},
    {u"en"_s, {
        {u"status_live"_s, u"LIVE"_s},
        {u"status_paused"_s, u"PAUSED"_s},
        {u"tooltip_lang"_s, u"Language: English — Click to switch to Spanish"_s},
        {u"toast_lang_changed"_s, u"Language switched to English"_s},
        {u"tooltip_about"_s, u"About Tavrin"_s},
        {u"tooltip_theme"_s, u"Toggle Light / Dark mode"_s},
        {u"tooltip_pin"_s, u"Always on top"_s},
        {u"tooltip_minimize"_s, u"Minimize"_s},
        {u"tooltip_close"_s, u"Close"_s},
        {u"btn_copy"_s, u"Copy"_s},
        {u"btn_copied"_s, u"Copied!"_s},
        {u"toast_format_copied"_s, u"{val} copied to clipboard!"_s},
        {u"btn_freeze"_s, u"⏸ Freeze / Copy (Space)"_s},
        {u"btn_resume"_s, u"▶ Resume capture (Space)"_s},
        {u"btn_palette"_s, u"🎨 Palette..."_s},
        {u"footer_hint"_s, u"Use the Space key to freeze and copy the selected color"_s},
        {u"tooltip_brand"_s, u"Developed by Orvane — Click to view About"_s},
        {u"toast_color_copied"_s, u"Color {hex_val} copied to clipboard!"_s},
        {u"palette_dialog_title"_s, u"Select color from palette"_s},
        {u"toast_color_selected"_s, u"Color {hex_val} selected and copied!"_s},
        {u"toast_history_copied"_s, u"{hex_code} copied from history!"_s},
        {u"toast_history_removed"_s, u"Color {hex_code} removed from history"_s},
        {u"toast_history_cleared"_s, u"Color history cleared"_s},
        {u"history_header"_s, u"Recent history (last {max_items})"_s},
        {u"history_btn_clear"_s, u"Clear"_s},
        {u"history_tooltip_clear"_s, u"Clear all history"_s},
        {u"history_tooltip_remove"_s, u"Remove from history"_s},
        {u"history_slot_tooltip"_s, u"Click: copy {hex_code} | Right-click or ×: remove"_s},
        {u"history_ctx_copy"_s, u"Copy {hex_code}"_s},
        {u"history_ctx_remove"_s, u"Remove from history"_s},
        {u"history_ctx_clear"_s, u"Clear all history"_s},
        {u"magnifier_tooltip"_s, u"Precision magnifier: the center square marks the exact pixel"_s},
        {u"magnifier_no_signal"_s, u"No signal"_s},
        {u"about_window_title"_s, u"About Tavrin"_s},
        {u"about_version"_s, u"Version {version}"_s},
        {u"about_desc"_s, u"Capture, identify, and copy any color on your screen instantly."_s},
        {u"about_features"_s, u"<b>Everything you need to work with color:</b><br>• <b>Precision magnifier:</b> point to the exact pixel.<br>• <b>Instant formats:</b> get HEX, RGB, HSL, and CMYK in one click.<br>• <b>Ultra-fast capture:</b> freeze and copy the color with the Spacebar.<br>• <b>History &amp; palette:</b> revisit recent colors or pick custom shades."_s},
        {u"about_license"_s, u"<b>License:</b> Tavrin is freeware: you may use and share it free of charge, but not sell or modify it. It is provided \"as is\", without warranty of any kind.<br>© 2026 Orvane. All rights reserved."_s},
        {u"about_developed_by"_s, u"Developed by <b>Orvane</b>"_s},
        {u"about_btn_close"_s, u"OK"_s},
        {u"about_donate_title"_s, u"Did you find Tavrin useful?"_s},
        {u"about_donate_body"_s, u"If this app helps you in your daily work, you can support us with a donation or leave us a thank-you message at:"_s},
        {u"egg_window_title"_s, u"Surprise in Tavrin!"_s},
        {u"egg_title"_s, u"You found a surprise!"_s},
        {u"egg_subtitle"_s, u"You discovered a secret combination hidden in Tavrin!"_s},
        {u"egg_body"_s, u"Thank you for choosing and using <b>Orvane</b> products. Every pixel of this tool was crafted with care to support your creativity every day."_s},
        {u"egg_btn_replay"_s, u"Open again"_s},
        {u"egg_btn_close"_s, u"Awesome!"_s}
    }},
};

namespace {

// Compares the whole code and its case, so "ES" or "es-MX" finds nothing and the caller has to
// choose a fallback. The pointer stays valid as long as the table does, since the list is constant
// and never reallocates.
const Catalogue* catalogue_of(const QString& lang)
{
    for (const Catalogue& catalogue : MAIN_STRINGS) {
        if (catalogue.lang == lang)
            return &catalogue;
    }
    return nullptr;
}

// Takes a null catalogue and answers null, so tr can pass on the result of catalogue_of unchecked.
// The scan is linear and stops at the first match, so a second entry with the same key would never
// be seen. Returning a pointer keeps a missing key apart from an entry whose text is empty.
const QString* text_of(const Catalogue* catalogue, const QString& key)
{
    if (!catalogue)
        return nullptr;
    for (const CatalogueEntry& entry : catalogue->texts) {
        if (entry.key == key)
            return &entry.text;
    }
    return nullptr;
}

// One pass over the text, so a value that itself holds braces is never
// filled again; a placeholder without a value stays as it is.
QString fill_fields(const QString& text, const Fields& fields)
{
    // Compiled once, on the first call, and shared by later ones. A name is one or more ASCII
    // letters, digits or underscores, so "{}" or "{max items}" is ordinary text.
    static const QRegularExpression placeholder(u"\\{(\\w+)\\}"_s);
    QString result;
    // Start of the part of the text not yet copied to the result; it moves only when a placeholder
    // is filled.
    qsizetype last = 0;
    // Matches are searched in the original text, not in the growing result, which is what keeps
    // inserted values from being scanned.
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const auto value = fields.constFind(match.captured(1));
        // Leaving last where it is makes the next copy include this placeholder as literal text.
        // With only b = 5 given, "{a} and {b}" becomes "{a} and 5".
        if (value == fields.constEnd())
            continue;
        // For "Recent history (last {max_items})" with max_items = 12 the match spans 21 to 32:
        // the first 21 characters are copied, then "12", and the closing bracket comes with the
        // tail.
        result += QStringView(text).mid(last, match.capturedStart() - last);
        // Integers become plain decimal digits. A value that is present but has no text form
        // inserts nothing, so its placeholder disappears, unlike one whose name is missing.
        result += value->toString();
        last = match.capturedEnd();
    }
    // Copies what follows the last filled placeholder. If none was filled, last is still 0 and
    // this is the whole text.
    result += QStringView(text).mid(last);
    return result;
}

} // namespace

// The fallback works key by key, not only by language: a known language that lacks one key borrows
// just that text. For example, "fr" with btn_copy finds no catalogue and gives "Copy", while an
// unknown key such as "btn_x" goes through all the lookups and comes back as "btn_x".
QString tr(const QString& lang, const QString& key, const Fields& fields)
{
    const Catalogue* chosen = catalogue_of(lang);
    const Catalogue* english = catalogue_of(u"en"_s);
    // From here chosen is the English catalogue for an unknown language, and the second lookup
    // then merely repeats the first if the key is missing.
    if (!chosen)
        chosen = english;

    const QString* text = text_of(chosen, key);
    if (!text)
        text = text_of(english, key);
    if (!text)
        text = text_of(catalogue_of(u"es"_s), key);
    // The key is returned as it stands, with no filling even when fields were passed, so a
    // mistyped key is readable on screen.
    if (!text)
        return key;
    // Without fields every placeholder would stay anyway, so the pattern search is skipped and the
    // stored text is returned with its braces.
    return fields.isEmpty() ? *text : fill_fields(*text, fields);
}

} // namespace i18n
