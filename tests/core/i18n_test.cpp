/*
 * Checks the Spanish and English text catalogue and the choice of the interface language. The
 * first two tests read i18n::MAIN_STRINGS directly and keep its two lists parallel, Spanish at
 * index 0 and English at index 1; the next ones go through i18n::tr and compare finished texts.
 * Language detection is fed by LanguageSources, three callables that return the answers of a table
 * row, so its branches run without asking the system. Only the last test asks the real one.
 */
#include "core/i18n.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(Catalogue, BothLanguagesHoldTheSameKeysInTheSameOrder)
{
    // ASSERT rather than EXPECT: a wrong count ends the test before the indexing below can read
    // past the end.
    ASSERT_EQ(i18n::MAIN_STRINGS.size(), 2);
    const i18n::Catalogue& es = i18n::MAIN_STRINGS[0];
    const i18n::Catalogue& en = i18n::MAIN_STRINGS[1];
    EXPECT_EQ(es.lang, u"es"_s);
    EXPECT_EQ(en.lang, u"en"_s);
    ASSERT_EQ(es.texts.size(), 48);
    ASSERT_EQ(en.texts.size(), 48);
    // Keys are compared by position, so a key inserted or moved in one language alone fails here,
    // and the printed index shows where.
    for (qsizetype i = 0; i < es.texts.size(); ++i)
        EXPECT_EQ(es.texts[i].key, en.texts[i].key) << i;
    EXPECT_EQ(es.texts.first().key, u"status_live"_s);
    EXPECT_EQ(es.texts.last().key, u"egg_btn_close"_s);
}

TEST(Catalogue, NamedFieldsAreTheSameInBothLanguages)
{
    static const QRegularExpression field(u"\\{(\\w+)\\}"_s);
    const auto fields_of = [](const QString& text) {
        // A set, so a translation may reorder or repeat its fields. "(last {max_items})" gives
        // max_items, without the braces.
        QSet<QString> names;
        for (auto it = field.globalMatch(text); it.hasNext();)
            names.insert(it.next().captured(1));
        return names;
    };
    for (qsizetype i = 0; i < 48; ++i) {
        const auto& es = i18n::MAIN_STRINGS[0].texts[i];
        const auto& en = i18n::MAIN_STRINGS[1].texts[i];
        EXPECT_EQ(fields_of(es.text), fields_of(en.text)) << es.key.toStdString();
        // The pattern would still find val inside "{{val}}", so doubled braces need a check of
        // their own.
        EXPECT_FALSE(es.text.contains(u"{{"_s) || en.text.contains(u"{{"_s));
    }
}

struct Lookup {
    QString lang;
    QString key;
    i18n::Fields fields;
    QString expected;
};

TEST(Catalogue, LookupsAndFallbacks)
{
    // The rows fix the fallbacks: an unlisted code such as "fr" gets English, and so does "ES",
    // because codes match by exact case. An unknown key comes back as the text itself. A field
    // without a value stays visible as {max_items}, and a value no field asks for is ignored.
    const Lookup cases[] = {
        {u"es"_s, u"status_live"_s, {}, u"EN VIVO"_s},
        {u"en"_s, u"status_live"_s, {}, u"LIVE"_s},
        {u"fr"_s, u"status_live"_s, {}, u"LIVE"_s},
        {u"ES"_s, u"status_live"_s, {}, u"LIVE"_s},
        {u"es"_s, u"xyz_missing"_s, {}, u"xyz_missing"_s},
        {u"en"_s, u"history_header"_s, {}, u"Recent history (last {max_items})"_s},
        {u"en"_s, u"history_header"_s, {{u"max_items"_s, 5}}, u"Recent history (last 5)"_s},
        {u"es"_s, u"history_header"_s, {{u"max_items"_s, 5}}, u"Historial reciente (últimos 5)"_s},
        {u"es"_s, u"status_live"_s, {{u"max_items"_s, 5}}, u"EN VIVO"_s},
        {u"en"_s, u"about_version"_s, {{u"version"_s, u"1.0"_s}}, u"Version 1.0"_s},
        // A value holding braces is written as it is, never filled again.
        {u"en"_s, u"toast_format_copied"_s, {{u"val"_s, u"{hex_val}"_s}, {u"hex_val"_s, u"#000000"_s}},
         u"{hex_val} copied to clipboard!"_s},
    };
    for (const Lookup& c : cases)
        EXPECT_EQ(i18n::tr(c.lang, c.key, c.fields), c.expected) << c.lang.toStdString() << " " << c.key.toStdString();
}

TEST(Catalogue, TextsAreStoredExactly)
{
    EXPECT_EQ(i18n::tr(u"es"_s, u"btn_freeze"_s), u"\u23F8 Congelar / Copiar (Espacio)"_s);
    EXPECT_EQ(i18n::tr(u"en"_s, u"btn_resume"_s), u"\u25B6 Resume capture (Space)"_s);
    EXPECT_EQ(i18n::tr(u"es"_s, u"btn_palette"_s), QString::fromUtf8("\xF0\x9F\x8E\xA8 Paleta..."));
    EXPECT_EQ(i18n::tr(u"es"_s, u"tooltip_lang"_s), u"Idioma: Espa\u00F1ol \u2014 Clic para cambiar a ingl\u00E9s"_s);
    EXPECT_EQ(i18n::tr(u"es"_s, u"about_donate_title"_s), u"\u00BFTe result\u00F3 \u00FAtil Tavrin?"_s);
    EXPECT_EQ(i18n::tr(u"en"_s, u"history_slot_tooltip"_s, {{u"hex_code"_s, u"#12AB34"_s}}),
              u"Click: copy #12AB34 | Right-click or \u00D7: remove"_s);
    // The text is stored as rich text, so the ampersand must remain the entity &amp; when it is
    // looked up.
    EXPECT_TRUE(i18n::tr(u"en"_s, u"about_features"_s).contains(u"<br>\u2022 <b>History &amp; palette:</b>"_s));
}

TEST(Catalogue, LicenceNoticeInBothLanguages)
{
    const QString es = i18n::tr(u"es"_s, u"about_license"_s);
    const QString en = i18n::tr(u"en"_s, u"about_license"_s);
    EXPECT_TRUE(es.contains(u"\"tal cual\""_s));
    EXPECT_TRUE(en.contains(u"\"as is\""_s));
    for (const QString& text : {es, en}) {
        EXPECT_TRUE(text.contains(u"<b>"_s));
        // Ends with the maker's copyright notice.
        const QString last_line = text.section(u"<br>"_s, -1);
        // section with -1 takes what follows the last <br>, so a line added after the notice fails
        // here.
        EXPECT_TRUE(last_line.startsWith(u"\u00A9 "_s)) << last_line.toStdString();
        EXPECT_TRUE(last_line.contains(u"Orvane"_s));
        // tr was called without fields, so a brace here would be a placeholder shown to the user.
        EXPECT_FALSE(text.contains(u'{'));
    }
}

// The language detection with every answer substituted.
struct Detection {
    const char* what;
    // nullopt stands for a query that failed, while 0 is an answer that names no language. Both
    // pass the decision on to ui_languages.
    std::optional<std::uint16_t> id;
    // An empty list and nullopt differ: after an empty list the locale language decides, but a
    // failed list gives English even with a Spanish locale.
    std::optional<QStringList> ui_languages;
    std::optional<QLocale::Language> language;
    QString expected;
};

TEST(LanguageDetection, EveryBranch)
{
    const QStringList english{u"en-US"_s};
    const QStringList spanish{u"es-ES"_s};
    // In the rows with a nonzero id the other sources contradict the expected result, which proves
    // the id decides alone. The language is its low ten bits: 0x0C0A & 0x3FF is 0x0A, Spanish,
    // while 0x010A stays 0x10A and is not, though an eight-bit mask would make it 0x0A. In a list
    // only the first entry counts, in any case, and "es" must be the whole tag or be followed by a
    // separator, so "est" is English.
    const Detection cases[] = {
        {"0x0C0A decides alone", 0x0C0A, english, QLocale::English, u"es"_s},
        {"0x040A", 0x040A, english, QLocale::English, u"es"_s},
        {"0x080A", 0x080A, english, QLocale::English, u"es"_s},
        {"0x0409 decides alone", 0x0409, spanish, QLocale::Spanish, u"en"_s},
        {"0x0403", 0x0403, spanish, QLocale::Spanish, u"en"_s},
        {"primary id is ten bits: 0x010A", 0x010A, spanish, QLocale::Spanish, u"en"_s},
        {"id 0, es-MX first", 0, QStringList{u"es-MX"_s, u"en-US"_s}, QLocale::English, u"es"_s},
        {"id 0, ES-es", 0, QStringList{u"ES-es"_s}, QLocale::English, u"es"_s},
        {"id 0, es", 0, QStringList{u"es"_s}, QLocale::English, u"es"_s},
        {"id 0, es_AR", 0, QStringList{u"es_AR"_s}, QLocale::English, u"es"_s},
        {"id 0, only the first entry counts", 0, QStringList{u"en-US"_s, u"es-ES"_s}, QLocale::Spanish, u"en"_s},
        {"id 0, eu-ES", 0, QStringList{u"eu-ES"_s}, QLocale::Spanish, u"en"_s},
        {"id 0, esperanto is not Spanish", 0, QStringList{u"eo"_s}, QLocale::Spanish, u"en"_s},
        {"id 0, est is not Spanish", 0, QStringList{u"est"_s}, QLocale::Spanish, u"en"_s},
        {"empty list, Spanish locale", 0, QStringList{}, QLocale::Spanish, u"es"_s},
        {"empty list, other locale", 0, QStringList{}, QLocale::German, u"en"_s},
        {"no query, Spanish list", std::nullopt, spanish, QLocale::English, u"es"_s},
        {"no query, empty list, Spanish", std::nullopt, QStringList{}, QLocale::Spanish, u"es"_s},
        {"both queries fail", std::nullopt, std::nullopt, QLocale::Spanish, u"en"_s},
        {"locale language fails", 0, QStringList{}, std::nullopt, u"en"_s},
    };
    for (const Detection& c : cases) {
        // The callables hold references to c, so sources must not outlive this pass of the loop.
        const i18n::LanguageSources sources{
            [&] { return c.id; },
            [&] { return c.ui_languages; },
            [&] { return c.language; },
        };
        EXPECT_EQ(i18n::detect_ui_language(sources), c.expected) << c.what;
    }
}

TEST(LanguageDetection, SystemAnswerIsOneOfTheTwoLanguages)
{
    // The answer depends on the machine running the test, so only membership can be checked.
    const QString lang = i18n::detect_ui_language();
    EXPECT_TRUE(lang == u"es"_s || lang == u"en"_s);
}

} // namespace
