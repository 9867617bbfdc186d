#pragma once

#include <Bramlet/AppConfig/Backends/Backend.h>
#include <Shared/MetaPropertyWrapper.h>

#include <QPair>

namespace Bramlet::AppConfig::Backends {

// Shows the Qt properties of one object as attributes: reads return the property's current
// value and writes set it, both in the object's own thread. The data is the object, or a pair
// of the object and the property names to show (all of them when the list is empty). Nothing
// is saved.
class ObjectPropertiesBackend : public Backend
{
    Q_OBJECT

public:
    using PropertySelection = QPair<QObject *, QList<QString>>;

    explicit ObjectPropertiesBackend(const BackendCreateData &data);

    static const QStringList &GetTypeNameList();
    static Backend::Ptr create(const BackendCreateData &data);
    // The names shown when the data is the object alone.
    static const QStringList &GetDefaultPropertyNames();
    // The id of PropertySelection, registered with its pair converter.
    static int GetPropertySelectionMetaTypeId();

    QStringList getTypeNames() const override;
    // False: property values are never written anywhere else.
    bool saveAttributes() override;

protected:
    ~ObjectPropertiesBackend() override;

    bool loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out) override;

private:
    QList<Shared::MetaPropertyWrapperPtr> m_propertyWrappers;
};

} // namespace Bramlet::AppConfig::Backends
