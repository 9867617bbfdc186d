#include "LayoutInstanceElement.h"

#include <Shared/Logging/Log.h>

namespace Shared::Layout {

namespace {
const QString LayoutInstanceElementNameKey = QStringLiteral("element");
const QString LayoutInstanceElementShortCutKey = QStringLiteral("shortcut");
const QString LayoutInstanceElementOptionsKey = QStringLiteral("options");
} // namespace

LayoutInstanceElement::LayoutInstanceElement() = default;

LayoutInstanceElement::LayoutInstanceElement(const QString &name, const QString &shortCut,
                                             const QJsonObject &options)
    : m_name(name), m_shortCut(shortCut), m_options(options)
{}

LayoutInstanceElement::LayoutInstanceElement(const LayoutInstanceElement &other) = default;

LayoutInstanceElement &
LayoutInstanceElement::operator=(const LayoutInstanceElement &other) = default;

LayoutInstanceElement::~LayoutInstanceElement() = default;

bool LayoutInstanceElement::operator==(const LayoutInstanceElement &other) const
{
    return m_name == other.m_name && m_shortCut == other.m_shortCut && m_options == other.m_options;
}

QString LayoutInstanceElement::getName() const
{
    return m_name;
}

QString LayoutInstanceElement::getShortCut() const
{
    return m_shortCut;
}

QJsonObject LayoutInstanceElement::getOptions() const
{
    return m_options;
}

void LayoutInstanceElement::setName(const QString &name)
{
    m_name = name;
}

void LayoutInstanceElement::setShortCut(const QString &shortCut)
{
    m_shortCut = shortCut;
}

void LayoutInstanceElement::setOptions(const QJsonObject &options)
{
    m_options = options;
}

bool LayoutInstanceElement::isValidLayoutInstanceElement() const
{
    return !m_name.isEmpty();
}

LayoutInstanceElement
LayoutInstanceElement::ConvertJsonToLayoutInstanceElement(const QJsonObject &json)
{
    if (json.isEmpty()) {
        MODULE_LOG().warning() << "LayoutInstanceElement::ConvertJsonToLayoutInstanceElement() "
                                  "empty json value retrieved";
        return LayoutInstanceElement();
    }
    return LayoutInstanceElement(json.value(LayoutInstanceElementNameKey).toString(),
                                 json.value(LayoutInstanceElementShortCutKey).toString(),
                                 json.value(LayoutInstanceElementOptionsKey).toObject());
}

QJsonObject
LayoutInstanceElement::ConvertLayoutInstanceElementToJson(const LayoutInstanceElement &element)
{
    QJsonObject json;
    json.insert(LayoutInstanceElementNameKey, element.m_name);
    json.insert(LayoutInstanceElementShortCutKey, element.m_shortCut);
    json.insert(LayoutInstanceElementOptionsKey, element.m_options);
    return json;
}

} // namespace Shared::Layout
