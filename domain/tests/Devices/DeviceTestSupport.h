#pragma once

// Configuration attributes of the device and connection tests: each case works below a modules
// context of its own in the framework core's real configuration repository.
#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/Orientation.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Testing/Attributes.h>
#include <Testing/Helpers.h>
#include <Testing/Repositories.h>

#include <QJsonObject>
#include <QVariant>

#include <gtest/gtest.h>

namespace TrastorTests {

using Testing::AppConfig;

inline ::testing::AssertionResult ConfigurationRepositoryLoaded()
{
    if (AppConfig())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the framework core (Bramlet) is not loaded";
}

// A GUI context whose modules path is new on every call.
inline std::shared_ptr<Shared::GuiContexts::GuiContexts> NewModulesContext(const QString &name)
{
    auto context = std::make_shared<Shared::GuiContexts::GuiContexts>();
    context->setGuiContextByType(Shared::GuiContexts::Modules,
                                 {QStringLiteral("trastor_tests"), Testing::UniqueName(name)});
    return context;
}

inline QString JoinPath(const QStringList &elements)
{
    return AppConfig()->getPathFromPathElements(elements);
}

// The modules path of the context followed by the elements.
inline QString ModulesPath(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           const QStringList &elements)
{
    return JoinPath(context->getGuiContextByType(Shared::GuiContexts::Modules) + elements);
}

inline bool CreateAttribute(const QString &path, const QVariant &value)
{
    return Testing::CreateAttribute(AppConfig(), path, value);
}

inline bool WriteAttribute(const QString &path, const QVariant &value)
{
    return Testing::WriteAttribute(AppConfig(), path, value);
}

inline QVariant ReadAttribute(const QString &path)
{
    return Testing::ReadAttribute(AppConfig(), path);
}

inline bool AttributeExists(const QString &path)
{
    return AppConfig()->getAttributesQueryInterface()->getAttribute(path) != nullptr;
}

// The orientation of a layout element with the options.
inline Shared::Layout::Orientation OrientationWithOptions(const QJsonObject &options)
{
    return Shared::Layout::Orientation(
        QString(), nullptr, QString(), QString(), Shared::Layout::LayoutSpecificationElement(),
        Shared::Layout::LayoutInstanceElement(QStringLiteral("element"), QString(), options),
        QString());
}

} // namespace TrastorTests
