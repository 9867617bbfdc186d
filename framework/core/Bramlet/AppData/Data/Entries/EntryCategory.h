#pragma once

#include <Bramlet/AppData/Interfaces/DataEntryCategoryInterface.h>

#include <QHash>
#include <QMetaType>

namespace Bramlet::AppData::Data::Entries {

// A category value: the detail is always held in lower case and compared ignoring case. Also
// the key of the parser and element factories.
class EntryCategory : public Interfaces::DataEntryCategoryInterface
{
public:
    EntryCategory();
    EntryCategory(const CategoryType &type, const QString &detail);
    EntryCategory(const EntryCategory &other);
    EntryCategory &operator=(const EntryCategory &other);
    ~EntryCategory() override;

    CategoryType getCategoryType() const override;
    QString getCategoryDetail() const override;

    bool operator==(const EntryCategory &other) const;
    bool operator!=(const EntryCategory &other) const { return !(*this == other); }

private:
    CategoryType m_type = Unknown;
    QString m_detail;
};

uint qHash(const EntryCategory &category, uint seed = 0);

} // namespace Bramlet::AppData::Data::Entries

namespace Bramlet::AppData {

// "float", "custom:detail", ...; an empty text (with a CRITICAL message) for a type outside 1-5.
QString ConvertDataEntryCategoryToString(const Data::Entries::EntryCategory &category);

// The reverse: an unknown type name gives the type Unknown (with a WARNING) and ok false.
Data::Entries::EntryCategory ParseDataEntryCategoryFromString(const QString &text,
                                                              bool *ok = nullptr);

} // namespace Bramlet::AppData

Q_DECLARE_METATYPE(Bramlet::AppData::Data::Entries::EntryCategory)
