/*
 * Translates between the items of the language list, the option text that is stored, and the
 * caption and tool tip shown. The order of kItems defines the item numbers, and the switch in
 * languageToolTip() relies on the same order, so both must change together. An item out of range
 * gives an empty text.
 */
#include "LanguageChoice.h"

#include "common/Texts.h"
#include "tools/TextIds.h"

#include <array>

namespace {

struct LanguageItem
{
    const char *option;
    int captionId;
};

constexpr std::array<LanguageItem, kLanguageItems> kItems{{
    {"Portuguese", texts::Portugues},
    {"English", texts::English},
    {"Spanish", texts::Espanol},
}};

// The English and Spanish entries of a text, whatever the current language.
constexpr int kEnglishOffset = 1000;
constexpr int kSpanishOffset = 2000;

} // namespace

int languageItemOf(const QString &strLanguage)
{
    for (int item = 0; item < kLanguageItems; ++item) {
        if (strLanguage == QLatin1String(kItems[std::size_t(item)].option))
            return item;
    }
    return -1;
}

QString languageOfItem(int item)
{
    if (item < 0 || item >= kLanguageItems)
        return {};
    return QLatin1String(kItems[std::size_t(item)].option);
}

QString languageCaption(int item)
{
    if (item < 0 || item >= kLanguageItems)
        return {};
    return languageText(kItems[std::size_t(item)].captionId);
}

QString languageToolTip(int item)
{
    switch (item) {
    case 0:
        return languageText(texts::Language);
    case 1:
        // Asks for the entry by its exact id, past the current language. A missing entry gives an
        // empty tip.
        return resourceText(texts::Language + kEnglishOffset).value_or(QString());
    case 2:
        return resourceText(texts::Language + kSpanishOffset).value_or(QString());
    default:
        return {};
    }
}
