#pragma once

#include <QString>

namespace Converter {

// Base of the diagram file converters: a converter knows its name, nothing else.
class Converter
{
public:
    explicit Converter(const QString &name);
    virtual ~Converter();

    QString getName() const;

private:
    QString m_name;
};

} // namespace Converter
