#pragma once

#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>

namespace Bramlet::AppData::Data::utils {

// Registers custom categories in the parser and element factories of the process.
class ElementRegistrationProvider : public Interfaces::DataElementRegistrationInterface
{
public:
    ElementRegistrationProvider();
    ~ElementRegistrationProvider() override;

    bool registerDataElementType(const CategoryType &type, const QString &detail,
                                 const ParserCreator &creator) override;
};

} // namespace Bramlet::AppData::Data::utils
