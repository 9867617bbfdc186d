#pragma once

#include <Shared/Diagrams/Interfaces/DiagramSpecificationLoaderInterface.h>
#include <Shared/Helpers/Helpers.h>

#include <Utilities/GuiContextVisitor.h>

#include <QVariant>

// Finds diagram specifications and records their sources, not their conversions, below
// <context type 0>.diagrams.specifications.<id>: every use reads and converts the source again.
// The first source of an id stays for the rest of the run.
class DiagramSpecificationLoader
    : public Utilities::GuiContextVisitor,
      public Shared::Diagrams::Interfaces::DiagramSpecificationLoaderInterface
{
public:
    explicit DiagramSpecificationLoader(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~DiagramSpecificationLoader() override;

    bool isSpecificationAvailable(const QString &specificationId) override;
    std::shared_ptr<const Shared::Diagrams::Specification::DiagramSpecification>
    getSpecification(const QString &specificationId,
                     const QMap<QString, QString> &variables) override;
    // The matching files of each directory and of its direct subdirectories, in listing order.
    QStringList loadSpecificationsFromDirectories(const QStringList &directories,
                                                  const QString &extension) override;
    QStringList loadSpecificationsFromFile(const QFileInfo &file) override;
    QStringList loadSpecificationsFromData(const QByteArray &data) override;

    // The ids recorded so far.
    QStringList getRecordedIds();

private:
    QStringList loadSource(const QVariant &source);
    QString specificationPath(const QString &specificationId) const;

    // Every diagram converts its source again; a file is parsed again only when it changed.
    Shared::JsonFileCache m_documents;
};
