// The library's exported loader of its project information and its exported widget classes, in
// a process that holds only the library the main program loads: the tests of the library's code
// link its parts instead.
#include <Shared/ProjectInformation/ProjectInformation.h>

#include "Testing/Helpers.h"

#include <QMetaObject>
#include <QPixmap>
#include <QSettings>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace LibraryExportTests {
namespace {

using ProjectInformationPtr =
    std::shared_ptr<Shared::ProjectInformation::ProjectInformationInterface>;

QString LibraryVersionValue(const char *key)
{
    QSettings version(":/CommonDRELM.vft", QSettings::IniFormat);
    return version.value(QString("Version/") + key).toString();
}

TEST(LibraryProjectInformation, ExportedLoaderHandsOverTheLibrarysInformationWithPriority100)
{
    void *handle = dlopen(Testing::BuildPath("lib/libTrastor.so").toLocal8Bit().constData(),
                          RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    using Loader = int (*)(ProjectInformationPtr *);
    const auto load = reinterpret_cast<Loader>(dlsym(handle, "loadProjectInformation"));
    ASSERT_NE(load, nullptr) << dlerror();

    // Whatever the pointer held is replaced.
    ProjectInformationPtr information =
        std::make_shared<Shared::ProjectInformation::ProjectInformation>(
            0, QString(), QString(), QPixmap(), QVersionNumber(), QString(), QString(), QString());
    const auto earlier = information;
    EXPECT_EQ(load(&information), 0);
    ASSERT_TRUE(information);
    EXPECT_NE(information, earlier);
    EXPECT_EQ(information->getPriority(), 100);
    EXPECT_EQ(information->getProductName(), QString());
    const QString product = LibraryVersionValue("ProductName");
    const QString version = LibraryVersionValue("FileVersion");
    ASSERT_FALSE(product.isEmpty() || version.isEmpty()) << "no version text";
    EXPECT_EQ(information->getMainWindowTitle(), product + " - " + version);
    const auto number = information->getVersionNumber();
    EXPECT_EQ(number.versionNumber, QVersionNumber::fromString(version));
    EXPECT_EQ(number.suffix, LibraryVersionValue("VersionHash"));
    EXPECT_EQ(number.separator, QStringLiteral(" "));
    EXPECT_EQ(number.format, QStringLiteral("%1%2(%3)"));
    // The logo is the main program's resource, so it is empty here.
    EXPECT_TRUE(information->getApplicationLogo());
    const auto notice = information->getDetailProvider(Shared::ProjectInformation::LegalNotice);
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice().endsWith(" " + LibraryVersionValue("CompanyName")));
    EXPECT_EQ(dlclose(handle), 0);
}

// The property widgets that other modules build are exported with their meta-objects; a widget
// of the library's own use is not.
TEST(LibraryWidgets, PropertyWidgetsForOtherModulesAreExportedWithTheirMetaObjects)
{
    void *handle = dlopen(Testing::BuildPath("lib/libTrastor.so").toLocal8Bit().constData(),
                          RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    const struct
    {
        const char *name;
        bool exported;
    } widgets[] = {
        {"FormattedPropertyDisplayWidget", true},
        {"EnumerationPropertyDisplayWidget", true},
        {"TestPinnedPropertyDisplayWidget", true},
        {"DateTimePropertyDisplayWidget", false},
    };
    for (const auto &widget : widgets) {
        SCOPED_TRACE(widget.name);
        const QByteArray name(widget.name);
        const QByteArray symbol = "_ZN11CommonDRELM7Widgets22PropertyDisplayWidgets" +
                                  QByteArray::number(name.size()) + name + "16staticMetaObjectE";
        const auto *metaObject =
            static_cast<const QMetaObject *>(dlsym(handle, symbol.constData()));
        ASSERT_EQ(metaObject != nullptr, widget.exported);
        if (metaObject)
            EXPECT_EQ(QByteArray(metaObject->className()),
                      "CommonDRELM::Widgets::PropertyDisplayWidgets::" + name);
    }
    EXPECT_EQ(dlclose(handle), 0);
}

} // namespace
} // namespace LibraryExportTests
