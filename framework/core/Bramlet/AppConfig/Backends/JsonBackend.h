#pragma once

#include <Bramlet/AppConfig/Backends/Backend.h>

class QJsonArray;
class QJsonObject;
class QJsonValue;

namespace Bramlet::AppConfig::Backends {

// Maps a JSON document onto attributes: objects give value-less attributes with children,
// arrays value-less attributes named "<name>" whose children are named by index, and
// booleans, numbers and texts attributes with a value. The data is a file name, or the JSON
// text as bytes (then nothing is saved). A save replaces the file at once.
class JsonBackend : public Backend
{
    Q_OBJECT

public:
    explicit JsonBackend(const BackendCreateData &data);

    static const QStringList &GetTypeNameList();
    static Backend::Ptr create(const BackendCreateData &data);

    QStringList getTypeNames() const override;
    bool saveAttributes() override;

protected:
    ~JsonBackend() override;

    bool loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out) override;

private:
    // Each returns the number of create data appended, or of values written.
    int loadJsonObject(Attributes::AttributesCreateData &out, const QString &path,
                       const QJsonObject &object) const;
    int loadJsonArray(Attributes::AttributesCreateData &out, const QString &path,
                      const QJsonArray &array) const;
    int loadJsonValue(Attributes::AttributesCreateData &out, const QString &path,
                      const QJsonValue &value) const;
    int saveHierarchyIntoJsonObject(const Shared::Hierarchy::HierarchyNode::ConstPtr &node,
                                    QJsonObject &object, const QString &prefix) const;
    int saveHierarchyIntoJsonArray(const Shared::Hierarchy::HierarchyNode::ConstPtr &node,
                                   QJsonArray &array) const;
    QString joinPath(const QString &path, const QString &element) const;
};

} // namespace Bramlet::AppConfig::Backends
