/*
 * Connects attributes to an object that reads and writes their values itself.
 * MakeCustomAttributeDetails() wraps the object in function objects that share its ownership, and
 * HaveSameAttributeFunctions() later looks inside those wrappers to tell whether two attributes
 * use the same object.
 */
#include "CustomAttributeFunctions.h"

namespace Bramlet::AppConfig::Attributes {

namespace {

template<typename Function, typename Wrapped>
bool CustomAttributeFunctionsEqual(const Wrapped &first, const Wrapped &second)
{
    // Two empty functions are equal; an empty one and a set one are not.
    if (!first || !second)
        return !first && !second;
    // target() gives null when the wrapper holds another type of function, so such a pair counts
    // as different even if both came from the same source.
    const Function *firstTarget = first.template target<Function>();
    const Function *secondTarget = second.template target<Function>();
    return firstTarget && secondTarget && firstTarget->data == secondTarget->data;
}

} // namespace

// Without an object the call reports failure and leaves value as it was.
bool CustomAttributeReadFunction::operator()(const QVariant &stored, QVariant &value) const
{
    return data && data->read(stored, value);
}

bool CustomAttributeWriteFunction::operator()(QVariant &stored, const QVariant &value) const
{
    return data && data->write(stored, value);
}

AttributeCreateData::AttributeCreateDataDetails
MakeCustomAttributeDetails(const QVariant &value,
                           const Interfaces::CustomAttributeDataInterface::Ptr &data,
                           const int &accessMode)
{
    AttributeCreateData::AttributeCreateDataDetails details;
    if (accessMode == ReadAccess || accessMode == ReadWriteAccess)
        details.readFunction = CustomAttributeReadFunction{data};
    if (accessMode == WriteAccess || accessMode == ReadWriteAccess)
        details.writeFunction = CustomAttributeWriteFunction{data};
    details.value = value;
    // Derived from the functions set above: access mode 2 sets just the write function, which
    // gives NoAccess | WriteAccess.
    details.accessMode = (details.readFunction ? ReadAccess : NoAccess) |
                         (details.writeFunction ? WriteAccess : NoAccess);
    details.isCustom = true;
    return details;
}

bool HaveSameAttributeFunctions(const AttributeCreateData::AttributeCreateDataDetails &first,
                                const AttributeCreateData::AttributeCreateDataDetails &second)
{
    return first.isCustom == second.isCustom &&
           CustomAttributeFunctionsEqual<CustomAttributeReadFunction>(first.readFunction,
                                                                      second.readFunction) &&
           CustomAttributeFunctionsEqual<CustomAttributeWriteFunction>(first.writeFunction,
                                                                       second.writeFunction);
}

} // namespace Bramlet::AppConfig::Attributes
