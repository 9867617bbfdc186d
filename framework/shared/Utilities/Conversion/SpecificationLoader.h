#pragma once

#include <Shared/Conversion/UnitConversion/Specification.h>
#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Helpers/Helpers.h>
#include <Shared/Synchronization/SharedLockable.h>
#include <Utilities/GuiContextVisitor.h>

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

namespace Utilities::Conversion {

// Knows which unit-conversion file defines which specification name and reads a
// specification from its file on request. One loader per GUI context, published in the
// configuration repository so that every converter of the context shares it.
class QUENBY_EXPORT SpecificationLoader
    : public Shared::Synchronization::SharedLockable<SpecificationLoader>,
      public Utilities::GuiContextVisitor
{
public:
    using Specification = Shared::Conversion::UnitConversion::Specification;
    using FormatFunction = Specification::FormatFunction;
    using ContextPtr = Shared::GuiContexts::ReaderInterface::ConstPtr;

    ~SpecificationLoader() override;

    // The loader of the context, made and published on first use. Without configuration
    // repository every call gets a new loader that nobody else sees.
    static std::shared_ptr<SpecificationLoader>
    GetPublishedSpecificationLoader(const ContextPtr &context);
    // Scans the directories into the context's loader and publishes the names and files.
    static void LoadSpecificationsFromDirectories(const ContextPtr &context,
                                                  const QStringList &directories);

    // Read from the file again on every call; an unknown name gives its default specification.
    Specification loadSpecification(const QString &name) const;
    bool hasSpecification(const QString &name) const;
    QString getSpecificationPath(const QString &name) const;
    // Specifications built afterwards print their numbers with it.
    void setFormatDoubleMethod(const FormatFunction &method);

    QString getId() const override;

private:
    explicit SpecificationLoader(const ContextPtr &context);

    // Earlier directories, and within one the file that sorts first, keep a name.
    void loadSpecificationsFromDirectories(const QStringList &directories);
    Specification loadSpecificationFromPath(const QString &name, const QString &path) const;
    QList<QPair<QString, QString>> getRegistry() const;

    QList<QPair<QString, QString>> m_registry;
    FormatFunction m_formatDouble;
    // Every converter loads its specification; a file is parsed again only when it changed.
    mutable Shared::JsonFileCache m_documents;
};

using SpecificationLoaderPtr = std::shared_ptr<SpecificationLoader>;

} // namespace Utilities::Conversion

Q_DECLARE_METATYPE(Utilities::Conversion::SpecificationLoaderPtr)
