#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/ui_language_id.h"

#include <cstdint>
#include <functional>
#include <optional>

// The two-language string catalogue. Kept in its own namespace and always
// called qualified, so that no call inside a QObject subclass binds to
// QObject::tr by accident.
namespace i18n {

// Named values for the placeholders of a text: name -> text or integer.
using Fields = QVariantMap;

struct CatalogueEntry {
    QString key;
    QString text;
};

struct Catalogue {
    QString lang;
    QList<CatalogueEntry> texts;
};

// "es" then "en", each with the same keys in the same order.
extern const QList<Catalogue> MAIN_STRINGS;

// The catalogue text of `key` in `lang`, with fallbacks to English, then
// Spanish, then the key itself. Placeholders are filled only when at least
// one named value is given.
QString tr(const QString& lang, const QString& key, const Fields& fields = {});

// Where the language detection gets its answers; each one is empty when the
// question cannot be asked.
struct LanguageSources {
    std::function<std::optional<std::uint16_t>()> ui_language_id;
    std::function<std::optional<QStringList>()> locale_ui_languages;
    std::function<std::optional<QLocale::Language>()> locale_language;
};

// The system's own answers: the platform's interface language, then the
// system locale.
LanguageSources system_language_sources();

// "es" or "en", from the system's interface language.
QString detect_ui_language();
QString detect_ui_language(const LanguageSources& sources);

} // namespace i18n
