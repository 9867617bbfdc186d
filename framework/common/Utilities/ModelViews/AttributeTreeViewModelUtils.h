#pragma once

#include <Shared/Export.h>

#include <Bramlet/AppConfig/AccessMode.h>

#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QAbstractItemModel;
class QJsonDocument;
class QJsonObject;
class QJsonValue;

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Utilities::ModelViews {

// Operations of the configuration browser on whole attribute subtrees: copy, move, delete,
// export to JSON or text, import from JSON, and small path and model helpers. Subtree
// operations run attribute by attribute on the GUI thread behind a blocking progress dialog.
class QUENBY_EXPORT AttributeTreeViewModelUtils
{
public:
    AttributeTreeViewModelUtils();
    virtual ~AttributeTreeViewModelUtils();

    // True when every creation succeeded.
    bool copyAttribute(const QString &sourcePath, const QString &targetPath);
    // True when every step succeeded; a target inside the source subtree is refused.
    bool moveAttribute(const QString &sourcePath, const QString &targetPath);
    bool deleteAttributeTree(const QString &path);
    bool exportAttributeToJson(const QString &fileName, const QString &path, QString &error);
    bool exportAttributeToTxtFile(const QString &fileName, const QString &path, QString &error);
    // False with an error text when the file cannot be read or an attribute cannot be created.
    bool importAttributeFromJson(const QString &fileName, const QString &targetPath,
                                 QString &error);
    bool readTextFile(const QString &fileName, QString &content, QString &error);
    bool writeTxtFile(const QString &content, const QString &fileName);
    QStringList extractStringsFromModel(const QAbstractItemModel *model, const QModelIndex &parent);
    // The full attribute path of a tree model's item: the column-0 texts from the top down.
    QString retriveAttributePathFromIndex(const QModelIndex &index) const;

    // Strips leading and trailing separators and folds ".." into "."; the separator must not
    // be empty.
    static QString TrimAttributeName(QString &name, const QString &separator);
    static Bramlet::AppConfig::AccessMode GetBackendAccessMode(const QString &mode);

private:
    void convertAttributeToJson(QJsonDocument &document, const QString &path,
                                const QJsonValue &value);
    void convertAttributeToJson(QJsonObject &object, const QString &path, const QJsonValue &value);
    void convertJsonToAttribute(const QJsonValue &value, const QString &pathPrefix);
    bool readJsonFile(const QString &fileName, QJsonDocument &document, QString &error);
    bool writeJsonFile(const QJsonDocument &document, const QString &fileName);

    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    QList<QPair<QString, QVariant>> m_importList;
};

} // namespace Utilities::ModelViews
