#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>

// Creates the catalogue loaders of the types location, tester, customer, cable and procedure,
// in this order, and publishes each at <modules>/catalog/dac/<type key>/"loader", whose value
// keeps it alive.
class DacEntryLoader
{
public:
    explicit DacEntryLoader(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader);
};
