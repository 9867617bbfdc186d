#include "ColorWidgets/ColorWidgetsTranslationResourceLoader.h"

namespace ColorWidgets {

ColorWidgetsTranslationResourceLoader::ColorWidgetsTranslationResourceLoader()
    : Shared::Localization::TranslationResourceLoader(nullptr, {QStringLiteral(":/Translations")},
                                                      QStringLiteral("ColorWidgets"),
                                                      QStringLiteral("_"), QString())
{}

ColorWidgetsTranslationResourceLoader::~ColorWidgetsTranslationResourceLoader() = default;

} // namespace ColorWidgets
