#pragma once

#include <Shared/Diagrams/Interfaces/ToolConverterInterface.h>
#include <Shared/Factory.h>
#include <Shared/Singleton.h>

#include <QString>
#include <QStringList>

#include <functional>

namespace Converter {

using ToolConverterCreator =
    std::function<Shared::Diagrams::Interfaces::ToolConverterInterfaceConstPtr(const QString &)>;

// The tool converters by tools key, compared in lower case; the first registration of a key
// wins. Filled while the module's static objects are made, only read afterwards.
class ToolConverterFactory
    : public Shared::Singleton<ToolConverterFactory>,
      public Shared::Factory<ToolConverterFactory, QString,
                             Shared::Diagrams::Interfaces::ToolConverterInterfaceConstPtr,
                             ToolConverterCreator>
{
public:
    bool registerConverter(const QString &key, const ToolConverterCreator &creator);
    // A new converter named name, or null when nothing is registered under the key.
    Shared::Diagrams::Interfaces::ToolConverterInterfaceConstPtr
    createConverter(const QString &key, const QString &name) const;

protected:
    ToolConverterFactory();
    ~ToolConverterFactory() override;
};

// The static registration of one converter class under its keys.
template<typename ToolConverterClass> class ToolConverterRegistration
{
public:
    explicit ToolConverterRegistration(const QStringList &keys)
    {
        for (const QString &key : keys)
            ToolConverterFactory::getInstance()->registerConverter(key, [](const QString &name) {
                return std::make_shared<const ToolConverterClass>(name);
            });
    }
};

} // namespace Converter
