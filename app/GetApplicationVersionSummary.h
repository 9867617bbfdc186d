#pragma once

#include <QString>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Utilities {
class GuiContextVisitor;
}

// One line "<Key Name>: <value>" per version key of the application that has a value, in the
// repository's order, for a tool tip; a key's name is split into words before its capitals.
// Empty without repository or keys.
QString GetApplicationVersionSummary(
    const QString &identification, const Utilities::GuiContextVisitor &visitor,
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &repository);
