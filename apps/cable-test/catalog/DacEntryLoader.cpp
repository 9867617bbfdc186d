#include "DacEntryLoader.h"

#include <Catalog/Cable/CableLoader.h>
#include <Catalog/CatalogAttributes.h>
#include <Catalog/Customer/CustomerLoader.h>
#include <Catalog/Location/LocationLoader.h>
#include <Catalog/Procedure/ProcedureLoader.h>
#include <Catalog/Tester/TesterLoader.h>

#include <QVariant>

namespace {

void DacEntryLoaderPublish(const Catalog::LoaderPtr &loader)
{
    Catalog::WriteCatalogAttribute(loader->typePath(Catalog::Attributes::cLoader),
                                   QVariant::fromValue(loader));
}

} // namespace

DacEntryLoader::DacEntryLoader(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader)
{
    DacEntryLoaderPublish(std::make_shared<Catalog::Location::LocationLoader>(reader));
    DacEntryLoaderPublish(std::make_shared<Catalog::Tester::TesterLoader>(reader));
    DacEntryLoaderPublish(std::make_shared<Catalog::Customer::CustomerLoader>(reader));
    DacEntryLoaderPublish(std::make_shared<Catalog::Cable::CableLoader>(reader));
    DacEntryLoaderPublish(std::make_shared<Catalog::Procedure::ProcedureLoader>(reader));
}
