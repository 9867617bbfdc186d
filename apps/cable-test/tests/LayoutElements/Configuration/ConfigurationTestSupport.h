#pragma once

// The configuration pages and the cable-core selection made and shown as the layout makes them,
// on a GUI context of the test's own with the suite's unit specifications, and screenshots in
// the test's output folder.
#include "../../PellwickTestSupport.h"

#include <Shared/Layout/LayoutInstanceElement.h>
#include <Shared/Layout/LayoutSpecificationElement.h>
#include <Shared/Layout/Orientation.h>
#include <Shared/Logging/LogHandler.h>

#include <Utilities/Conversion/SpecificationLoader.h>

#include <Testing/Screenshot.h>

#include <QApplication>
#include <QJsonObject>
#include <QLocale>
#include <QWidget>

#include <memory>

namespace ConfigurationTests {

using PellwickTests::AppConfig;
using PellwickTests::Exists;
using PellwickTests::Read;

// Waits, bounded, until the attribute holds the value (compared as the value's type).
inline bool Holds(const QString &path, const QVariant &value)
{
    return Testing::WaitUntil([&] {
        QVariant read = Read(path);
        return read.convert(value.userType()) && read == value;
    });
}

// Writes the attribute, creating it when missing.
inline bool Store(const QString &path, const QVariant &value)
{
    return Exists(path) ? Testing::WriteAttribute(AppConfig(), path, value)
                        : Testing::CreateAttribute(AppConfig(), path, value);
}

class ConfigurationTest : public PellwickTests::PellwickTest
{
protected:
    void SetUp() override
    {
        PellwickTest::SetUp();
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            context, {QStringLiteral(PELLWICK_TEST_CONVERSIONS_DIR)});
        qApp->setProperty("current_language", QLocale::c());
        // The cases read the elements' DEBUG messages.
        Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::DEBUG);
    }

    QString measurementPath(const QString &name) const
    {
        return modulesPath({"dac", "measurement", name});
    }
    QString analysisPath(const QString &name) const
    {
        return modulesPath({"dac", "analysis", name});
    }

    // The element as the layout makes it, with the layout options; not shown yet.
    template<typename Element>
    std::unique_ptr<Element> make(const QString &identifier, const QJsonObject &options = {},
                                  const QString &entry = QString()) const
    {
        return std::make_unique<Element>(
            context,
            Shared::Layout::Orientation(QStringLiteral("dac_app"), nullptr, QString(), identifier,
                                        Shared::Layout::LayoutSpecificationElement(),
                                        Shared::Layout::LayoutInstanceElement(
                                            QStringLiteral("element"), QString(), options),
                                        entry));
    }
    // Shown; its interface built once.
    template<typename Element> static bool show(Element &element, const QSize &size)
    {
        element.resize(size);
        element.show();
        return Testing::WaitUntil([&] { return element.isUiInitialized(); });
    }
    template<typename Widget> static Widget *child(const QWidget &element, const QString &name)
    {
        Widget *found = element.findChild<Widget *>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }

    // Writes a picture of the widget to the test's output folder.
    static void screenshot(QWidget &widget, const QString &fileName)
    {
        EXPECT_TRUE(Testing::SaveScreenshot(widget, QStringLiteral("PellwickConfigurationTests"),
                                            fileName));
    }
};

} // namespace ConfigurationTests
