/*
 * Chooses between Spanish and English by asking up to three sources in turn: the platform's
 * language id, the locale's interface languages, then the locale's language. Sources are called
 * only when reached, and an unset one counts as no answer.
 */
#include "core/i18n.h"
#include "core/ui_language_query.h"

using namespace Qt::Literals::StringLiterals;

namespace i18n {

LanguageSources system_language_sources()
{
    // The order must match the fields of LanguageSources, which are filled by position.
    return {
        [] { return query_user_default_ui_language(); },
        []() -> std::optional<QStringList> { return QLocale::system().uiLanguages(); },
        []() -> std::optional<QLocale::Language> { return QLocale::system().language(); },
    };
}

QString detect_ui_language()
{
    return detect_ui_language(system_language_sources());
}

QString detect_ui_language(const LanguageSources& sources)
{
    // A non-zero interface language decides alone.
    if (sources.ui_language_id) {
        if (const auto id = sources.ui_language_id()) {
            if (const auto lang = language_from_ui_language_id(*id))
                return QString::fromLatin1(lang->data(), static_cast<qsizetype>(lang->size()));
        }
    }

    const auto ui_languages = sources.locale_ui_languages ? sources.locale_ui_languages()
                                                          : std::nullopt;
    // No list means English at once; only an empty list leads on to locale_language.
    if (!ui_languages)
        return u"en"_s;
    if (!ui_languages->isEmpty()) {
        const QString first = ui_languages->first().toLower();
        // The separator is part of the test, so "es-MX" matches but "est" does not.
        const bool spanish = first == u"es"_s || first.startsWith(u"es-"_s) || first.startsWith(u"es_"_s);
        return spanish ? u"es"_s : u"en"_s;
    }

    const auto language = sources.locale_language ? sources.locale_language() : std::nullopt;
    // An empty optional equals no language, so it gives English.
    return language == QLocale::Spanish ? u"es"_s : u"en"_s;
}

} // namespace i18n
