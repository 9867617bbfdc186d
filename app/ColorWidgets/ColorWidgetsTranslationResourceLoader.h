#pragma once

#include <Shared/Localization/TranslationResourceLoader.h>

namespace ColorWidgets {

// The translations of the colour-selection widgets: "ColorWidgets_<locale>.qm" in
// ":/Translations", where the widgets' own resources bring them.
class ColorWidgetsTranslationResourceLoader : public Shared::Localization::TranslationResourceLoader
{
    Q_OBJECT

public:
    ColorWidgetsTranslationResourceLoader();
    ~ColorWidgetsTranslationResourceLoader() override;
};

} // namespace ColorWidgets
