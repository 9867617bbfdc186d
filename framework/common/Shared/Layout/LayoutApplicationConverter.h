#pragma once

#include <Shared/Export.h>
#include <Shared/Layout/LayoutApplication.h>
#include <Shared/Layout/LayoutConverter.h>

#include <QJsonValue>
#include <QList>
#include <QVariant>

namespace Shared::Layout {

// Reads the layout applications of a layout file: one object from application identification
// to application object.
class QUENBY_EXPORT LayoutApplicationConverter : public LayoutConverter
{
public:
    LayoutApplicationConverter();
    LayoutApplicationConverter(const LayoutApplicationConverter &other);
    LayoutApplicationConverter &operator=(const LayoutApplicationConverter &other);
    ~LayoutApplicationConverter() override;

    // The source is anything Shared::ConvertVariantToJsonDocument accepts, in practice the file
    // information of a layout file. Applications in key order; a rejected one is left out.
    static QList<std::shared_ptr<const LayoutApplication>>
    ConvertJsonToLayoutApplications(const QVariant &source);

private:
    // Null when the value is no object or has no "entries" object.
    std::shared_ptr<LayoutApplication>
    convertJsonToLayoutApplication(const QString &identification, const QJsonValue &value) const;
    // Null when the value is no object.
    std::shared_ptr<const LayoutApplicationEntry>
    convertJsonToLayoutApplicationEntry(const QString &identifier, const QJsonValue &value) const;
    QString convertJsonToDefaultApplication(const QJsonObject &object) const;
};

} // namespace Shared::Layout
