#pragma once

#include <Shared/Factory.h>

#include <QString>

#include <functional>
#include <memory>

namespace Bramlet::AppConfig::Backends {

class Backend;
class BackendCreateData;

using BackendCreator = std::function<std::shared_ptr<Backend>(const BackendCreateData &)>;
// The table of backend creators by type name that backend classes and plug-ins register into.
using BackendFactory = Shared::Factory<Backend, QString, std::shared_ptr<Backend>, BackendCreator>;

} // namespace Bramlet::AppConfig::Backends
