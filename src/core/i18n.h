#pragma once

#include <QString>
#include <QVariantMap>

// The two-language string catalogue. Kept in its own namespace and always
// called qualified, so that no call inside a QObject subclass binds to
// QObject::tr by accident.
namespace i18n {

// Named values for the placeholders of a text: name -> text or integer.
using Fields = QVariantMap;

inline constexpr int LANG_SPANISH_PRIMARY_ID = 10;

// The catalogue text of `key` in `lang`, with fallbacks to English, then
// Spanish, then the key itself. Placeholders are filled only when at least
// one named value is given.
QString tr(const QString& lang, const QString& key, const Fields& fields = {});

// "es" or "en", from the system's interface language.
QString detect_ui_language();

} // namespace i18n
