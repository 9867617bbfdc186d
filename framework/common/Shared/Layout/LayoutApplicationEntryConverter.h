#pragma once

#include <Shared/Export.h>
#include <Shared/Layout/LayoutApplicationEntry.h>
#include <Shared/Layout/LayoutConverter.h>

#include <QVariant>

namespace Shared::Layout {

// Reads one entry object (of a layout file, an entry template or an entry added at run time)
// and writes an entry back as JSON.
class QUENBY_EXPORT LayoutApplicationEntryConverter : public LayoutConverter
{
public:
    LayoutApplicationEntryConverter();
    LayoutApplicationEntryConverter(const LayoutApplicationEntryConverter &other);
    LayoutApplicationEntryConverter &operator=(const LayoutApplicationEntryConverter &other);
    ~LayoutApplicationEntryConverter() override;

    // The source is anything Shared::ConvertVariantToJsonDocument accepts. Never null: a source
    // that is no object still gives an entry, with defaults and an invalid layout.
    static std::shared_ptr<const LayoutApplicationEntry>
    ConvertJsonToLayoutApplicationEntryInstance(const QString &identifier, const QVariant &source);
    // Icon, order, names, specification and instance; the identifier, tag, group and flags are
    // not written. An empty object when writing fails.
    static QJsonObject ConvertLayoutApplicationEntryInstanceToJson(
        const std::shared_ptr<const LayoutApplicationEntry> &entry);

private:
    // The inline object wins over the "-file" twin, even when it is empty or no object.
    LayoutSpecification convertJsonToLayoutSpecification(const QJsonObject &entry) const;
    LayoutInstance convertJsonToLayoutInstance(const QJsonObject &entry) const;
};

} // namespace Shared::Layout
