#pragma once

#include <QString>

// Path elements and attribute names that several files of the module use.
namespace utils::Keys {

inline QString Diagrams()
{
    return QStringLiteral("diagrams");
}
inline QString DiagramRepository()
{
    return QStringLiteral("diagram_repository");
}
inline QString DataProviderRepository()
{
    return QStringLiteral("data_provider_repository");
}
inline QString ToolProviderRepository()
{
    return QStringLiteral("tool_provider_repository");
}
inline QString CustomPickerRepository()
{
    return QStringLiteral("custom_picker_repository");
}
inline QString Elements()
{
    return QStringLiteral("elements");
}
inline QString Specifications()
{
    return QStringLiteral("specifications");
}
inline QString Instances()
{
    return QStringLiteral("instances");
}
inline QString Axes()
{
    return QStringLiteral("axes");
}
inline QString Series()
{
    return QStringLiteral("series");
}
inline QString Enabled()
{
    return QStringLiteral("enabled");
}
inline QString Uuid()
{
    return QStringLiteral("uuid");
}
// The option of a band tool naming the folder of its attributes.
inline QString AppConfigBasePath()
{
    return QStringLiteral("appconfig_base_path");
}
// The language of titles: the name of the application object's "current_language" locale.
QString CurrentLanguage();

} // namespace utils::Keys
