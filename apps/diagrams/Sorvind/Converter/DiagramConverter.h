#pragma once

#include "Converter/Converter.h"
#include "Converter/Environment.h"

#include <Shared/Diagrams/Specification/DiagramSpecification.h>

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>

namespace Converter {

// A diagram object of a diagram specification file.
class DiagramConverter : public Converter
{
public:
    DiagramConverter();

    // The diagram with the instance's variables replaced; never null, valid or not.
    static std::shared_ptr<Shared::Diagrams::Specification::DiagramSpecification>
    convertDiagram(const QString &identification, const QJsonObject &diagram,
                   const QMap<QString, QString> &variables);
    // The valid diagrams of a document, file or JSON text, in ascending order of their ids.
    static QList<std::shared_ptr<Shared::Diagrams::Specification::DiagramSpecification>>
    convertDiagrams(const QVariant &source);

    std::shared_ptr<Shared::Diagrams::Specification::DiagramSpecification>
    convert(const QString &identification, const Environment &environment) const;
};

} // namespace Converter
