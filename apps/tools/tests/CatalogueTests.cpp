// The translation catalogues each tool module carries: one per language, none with messages, as
// no text of these modules is given a translation.
#include "ToolsTestSupport.h"

#include "Testing/Catalogues.h"

namespace ToolsTests {
namespace {

TEST(ToolModules, CarryACatalogueWithoutMessagesForEveryLanguage)
{
    for (const QString &name :
         {QStringLiteral("Bexmoor"), QStringLiteral("Lorrimet"), QStringLiteral("Nollery"),
          QStringLiteral("Wexlin"), QStringLiteral("Yarrowen")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(Module(name).isLoaded());
        for (const char *locale : {"de_DE", "en_US", "es_ES", "ru_RU", "zh_CN"})
            EXPECT_TRUE(Testing::CatalogueHoldsNoMessages(name, locale)) << locale;
    }
}

} // namespace
} // namespace ToolsTests
