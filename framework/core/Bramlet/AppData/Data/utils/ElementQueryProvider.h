#pragma once

#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>

namespace Bramlet::AppData::Data::Elements {
class Element;
}

namespace Bramlet::AppData::Data::utils {

// Reads an element; reading the parsed value loads an unloaded element first.
class ElementQueryProvider : public Interfaces::DataElementQueryInterface
{
public:
    explicit ElementQueryProvider(Elements::Element *element);
    ~ElementQueryProvider() override;

    quint64 getTimestamp() const override;
    bool isActive() const override;
    // Made anew from the parsed value by the category's parser.
    QByteArray getRawData() const override;
    std::shared_ptr<QVariant> getParsedData() const override;
    bool performQueryCommand(const ElementQueryCommand &command) const override;

private:
    Elements::Element *const m_element;
};

} // namespace Bramlet::AppData::Data::utils
