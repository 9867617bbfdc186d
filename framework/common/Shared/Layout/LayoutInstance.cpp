#include "LayoutInstance.h"

#include <Shared/Logging/Log.h>

namespace Shared::Layout {

LayoutInstance::LayoutInstance() = default;

LayoutInstance::LayoutInstance(const QMap<QString, LayoutInstanceElement> &elements)
    : m_elements(elements)
{}

LayoutInstance::LayoutInstance(const LayoutInstance &other) = default;

LayoutInstance &LayoutInstance::operator=(const LayoutInstance &other) = default;

LayoutInstance::~LayoutInstance() = default;

bool LayoutInstance::operator==(const LayoutInstance &other) const
{
    return m_elements == other.m_elements;
}

QMap<QString, LayoutInstanceElement> LayoutInstance::getElements() const
{
    return m_elements;
}

bool LayoutInstance::setElements(const QMap<QString, LayoutInstanceElement> &elements)
{
    m_elements = elements;
    return isValidLayoutInstance();
}

bool LayoutInstance::isValidLayoutInstance() const
{
    if (m_elements.isEmpty())
        return false;
    for (const LayoutInstanceElement &element : m_elements)
        if (!element.isValidLayoutInstanceElement())
            return false;
    return true;
}

LayoutInstance LayoutInstance::ConvertJsonToLayoutInstance(const QJsonObject &json)
{
    if (json.isEmpty()) {
        MODULE_LOG().warning()
            << "LayoutInstance::ConvertJsonToLayoutInstance() empty json value retrieved";
        return LayoutInstance();
    }
    QMap<QString, LayoutInstanceElement> elements;
    for (auto it = json.constBegin(); it != json.constEnd(); ++it)
        elements.insert(it.key(), LayoutInstanceElement::ConvertJsonToLayoutInstanceElement(
                                      it.value().toObject()));
    return LayoutInstance(elements);
}

QJsonObject LayoutInstance::ConvertLayoutInstanceToJson(const LayoutInstance &instance)
{
    QJsonObject json;
    for (auto it = instance.m_elements.constBegin(); it != instance.m_elements.constEnd(); ++it)
        json.insert(it.key(),
                    LayoutInstanceElement::ConvertLayoutInstanceElementToJson(it.value()));
    return json;
}

} // namespace Shared::Layout
