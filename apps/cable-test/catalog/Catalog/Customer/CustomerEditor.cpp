/*
 * Specialises the generic catalogue editor for customers by giving it the category, the displayed
 * names and new CustomerV1 objects to edit.
 */
#include "CustomerEditor.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Customer/CustomerV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace Catalog::Customer {

namespace {
const Shared::Layout::LayoutElementSelfRegistration<CustomerEditor>
    CustomerEditorRegistration({QStringLiteral("CustomerEditor")});
} // namespace

// Virtual calls made while the base is being constructed do not reach the overrides below, so the
// names are passed as arguments too.
CustomerEditor::CustomerEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                               const Shared::Layout::Orientation &orientation)
    : Catalog::Editor(reader, orientation, cTypeKey,
                      CommonDRELM::Entries::Customer::CustomerV1::Category(), cCatalogEntryName,
                      cBasicPropertyNames, QIcon(cCreateIcon), tr("customer"), tr("customers"),
                      true)
{}

CustomerEditor::~CustomerEditor() = default;

// Translated at each call, so the result follows a translator installed after construction.
QString CustomerEditor::getTypeName() const
{
    return tr("customer");
}

QString CustomerEditor::getTypeNamePlural() const
{
    return tr("customers");
}

std::shared_ptr<CommonDRELM::DataEntry> CustomerEditor::createNewEntry()
{
    return std::make_shared<CommonDRELM::Entries::Customer::CustomerV1>();
}

} // namespace Catalog::Customer
