#pragma once

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/CoreLibrary.h>

#include "Testing/Attributes.h"

#include <gtest/gtest.h>

namespace ContextTests {

// The framework core, loaded by name from beside Quenby as the main program loads it.
inline ::testing::AssertionResult FrameworkCoreLoaded()
{
    if (Utilities::GetAppConfigRepositoryInterface())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the framework core (Bramlet) is not loaded";
}

inline Bramlet::AppConfig::Interfaces::AttributesManipulationInterface::Ptr Manipulation()
{
    return Utilities::GetAppConfigRepositoryInterface()->getAttributesManipulationInterface();
}

inline bool CreateTextAttribute(const QString &path, const QString &value)
{
    return Testing::CreateAttribute(Utilities::GetAppConfigRepositoryInterface(), path, value);
}

// The value of the attribute as text; "<missing>" when there is none.
inline QString ReadText(const QString &path)
{
    const auto attribute =
        Utilities::GetAppConfigRepositoryInterface()->getAttributesQueryInterface()->getAttribute(
            path);
    return attribute ? attribute->getValue<QString>(QString()) : QStringLiteral("<missing>");
}

// An application that only reports who it is.
class FakeApplication : public Utilities::ApplicationPlugins::ApplicationPluginInterface
{
public:
    FakeApplication(const QString &identification, signed char order,
                    Utilities::ApplicationType type = Utilities::ApplicationType(2))
        : m_identification(identification), m_order(order), m_type(type)
    {}

    Utilities::ApplicationType getApplicationType() override { return m_type; }
    QPointer<Utilities::ApplicationWidgets::ApplicationWidget>
    getWidgetByType(const Utilities::ApplicationWidgetType &) override
    {
        return nullptr;
    }
    Shared::VersionInformation::VersionInformation getVersionInformation() override
    {
        return Shared::VersionInformation::VersionInformation();
    }
    QIcon getApplicationIcon() override { return QIcon(); }
    QString getApplicationName() override { return m_identification; }
    QString getApplicationIdentification() override { return m_identification; }
    signed char getApplicationOrder() const override { return m_order; }

private:
    QString m_identification;
    signed char m_order;
    Utilities::ApplicationType m_type;
};

} // namespace ContextTests
