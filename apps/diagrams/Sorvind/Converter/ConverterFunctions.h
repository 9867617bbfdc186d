#pragma once

#include <Shared/Diagrams/DiagramAppearance.h>
#include <Shared/Diagrams/Specification/PickerSpecification.h>

#include <QIcon>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QMargins>
#include <QString>

// The readers of the common value forms of a diagram file.
namespace Converter {

// "description" (QFont::toString text) and "color"; a default font in black otherwise.
Shared::Diagrams::DiagramFont convertJsonToFont(const QJsonValue &font);
// "icon" (Base64 image) or "icon-file" (image path) of the object; a null icon otherwise.
QIcon convertJsonToIcon(const QJsonObject &object);
// Member name to the member's text.
QMap<QString, QString> convertJsonToTranslations(const QJsonValue &value);
Shared::Diagrams::Specification::KeyPatternMap convertJsonToKeyPattern(const QJsonValue &value);
Shared::Diagrams::Specification::MousePatternMap convertJsonToMousePattern(const QJsonValue &value);
// The margins object under key: whole numbers, 0 for anything else.
QMargins convertJsonToMargins(const QJsonObject &object, const QString &key);

} // namespace Converter
