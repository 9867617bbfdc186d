#pragma once

#include <Bramlet/AppData/Data/Entries/EntrySerializeInformation.h>

#include <QList>
#include <QMetaType>

namespace Bramlet::AppData::Data::Elements {

// The part of an element that a storage keeps besides its bytes.
class ElementSerializeInformation
{
public:
    ElementSerializeInformation();
    ElementSerializeInformation(const quint64 &timestamp, const bool &active,
                                const Entries::EntrySerializeInformation &entry);
    ElementSerializeInformation(const ElementSerializeInformation &other);
    ElementSerializeInformation &operator=(const ElementSerializeInformation &other);
    virtual ~ElementSerializeInformation();

    Entries::EntrySerializeInformation getEntrySerializeInformation() const;

    quint64 timestamp = 0;
    bool active = false;
    // A copy of the entry's description, taken when the element was made.
    Entries::EntrySerializeInformation entry;
};

using ElementsSerializeInformation = QList<ElementSerializeInformation>;

} // namespace Bramlet::AppData::Data::Elements

Q_DECLARE_METATYPE(Bramlet::AppData::Data::Elements::ElementSerializeInformation)
