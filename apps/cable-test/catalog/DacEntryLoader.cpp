#include "DacEntryLoader.h"

#include <Catalog/Cable/CableLoader.h>
#include <Catalog/CatalogAttributes.h>
#include <Catalog/Customer/CustomerLoader.h>
#include <Catalog/Location/LocationLoader.h>
#include <Catalog/Procedure/ProcedureLoader.h>
#include <Catalog/Tester/TesterLoader.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QThread>
#include <QVariant>

namespace {

// A loader belongs to the thread that made it; its attribute's value may let go of it on a
// repository thread.
void DacEntryLoaderEnd(Catalog::Loader *loader)
{
    if (loader->thread() == QThread::currentThread())
        delete loader;
    else
        loader->deleteLater();
}

// Created to its end, on this thread: the loaders' attributes exist in the order of their
// types once the constructor returns, and a loader created again replaces the one before.
template<typename LoaderType>
void DacEntryLoaderPublish(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader)
{
    const Catalog::LoaderPtr loader(new LoaderType(reader), DacEntryLoaderEnd);
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig)
        return;
    const QString path = loader->typePath(Catalog::Attributes::cLoader);
    // The loader replaced ends here, after the create: the create lets go of it under the
    // attribute's lock, and its end takes the data repository's.
    QVariant replaced;
    appConfig->getAttributesQueryInterface()->readAttributeValue(path, replaced, 0);
    appConfig->getAttributesManipulationInterface()->createAttribute(
        path, QVariant::fromValue(loader), Bramlet::Notification::PostCreate,
        Bramlet::AppConfig::ReadWriteAccess);
}

} // namespace

DacEntryLoader::DacEntryLoader(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader)
{
    DacEntryLoaderPublish<Catalog::Location::LocationLoader>(reader);
    DacEntryLoaderPublish<Catalog::Tester::TesterLoader>(reader);
    DacEntryLoaderPublish<Catalog::Customer::CustomerLoader>(reader);
    DacEntryLoaderPublish<Catalog::Cable::CableLoader>(reader);
    DacEntryLoaderPublish<Catalog::Procedure::ProcedureLoader>(reader);
}
