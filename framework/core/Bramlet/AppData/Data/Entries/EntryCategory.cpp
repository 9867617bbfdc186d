#include "EntryCategory.h"

#include <Shared/Logging/Log.h>

namespace Bramlet::AppData::Data::Entries {

EntryCategory::EntryCategory() = default;

EntryCategory::EntryCategory(const CategoryType &type, const QString &detail)
    : m_type(type), m_detail(detail.toLower())
{}

EntryCategory::EntryCategory(const EntryCategory &other)
    : Interfaces::DataEntryCategoryInterface()
    , m_type(other.m_type)
    , m_detail(other.m_detail.toLower())
{}

EntryCategory &EntryCategory::operator=(const EntryCategory &other)
{
    if (this != &other) {
        m_type = other.m_type;
        m_detail = other.m_detail.toLower();
    }
    return *this;
}

EntryCategory::~EntryCategory() = default;

CategoryType EntryCategory::getCategoryType() const
{
    return m_type;
}

QString EntryCategory::getCategoryDetail() const
{
    return m_detail;
}

bool EntryCategory::operator==(const EntryCategory &other) const
{
    return m_type == other.m_type &&
           QString::compare(m_detail, other.m_detail, Qt::CaseInsensitive) == 0;
}

uint qHash(const EntryCategory &category, uint seed)
{
    return ::qHash(category.getCategoryDetail().toLower(), seed) ^
           static_cast<uint>(category.getCategoryType());
}

} // namespace Bramlet::AppData::Data::Entries

namespace Bramlet::AppData {

namespace {

// The text forms of the category types 1 to 5, in the order of their numbers.
const QStringList &EntryCategoryTypeNames()
{
    static const QStringList names{QStringLiteral("custom"), QStringLiteral("text"),
                                   QStringLiteral("binary"), QStringLiteral("unit"),
                                   QStringLiteral("float")};
    return names;
}

} // namespace

QString ConvertDataEntryCategoryToString(const Data::Entries::EntryCategory &category)
{
    const QString detail = category.getCategoryDetail();
    const QString suffix = detail.isEmpty() ? QString() : QStringLiteral(":%1").arg(detail);
    const int type = static_cast<int>(category.getCategoryType());
    if (type < Custom || type > Float) {
        MODULE_LOG().critical()
            << "ConvertDataEntryCategoryToString() callled with unkown category="
            << QString::number(type);
        return QString();
    }
    return (EntryCategoryTypeNames().at(type - Custom) + suffix).toLower();
}

Data::Entries::EntryCategory ParseDataEntryCategoryFromString(const QString &text, bool *ok)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    const QString typeName = (colon < 0 ? text : text.left(colon)).toLower();
    const QString detail = colon < 0 ? QString() : text.mid(colon + 1).toLower();

    CategoryType type = Unknown;
    const QStringList &names = EntryCategoryTypeNames();
    for (int i = 0; i < names.size(); ++i) {
        if (QString::compare(typeName, names.at(i), Qt::CaseInsensitive) == 0) {
            type = static_cast<CategoryType>(Custom + i);
            break;
        }
    }
    if (type == Unknown) {
        MODULE_LOG().warning()
            << "ParseDataEntryCategoryFromString() callled with unkown category string=" << text;
    }
    if (ok)
        *ok = type != Unknown;
    return Data::Entries::EntryCategory(type, detail);
}

} // namespace Bramlet::AppData
