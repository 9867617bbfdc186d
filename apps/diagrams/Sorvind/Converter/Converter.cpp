/*
 * Stores the name given at construction and returns it on request.
 */
#include "Converter/Converter.h"

namespace Converter {

Converter::Converter(const QString &name) : m_name(name)
{}

Converter::~Converter() = default;

QString Converter::getName() const
{
    return m_name;
}

} // namespace Converter
