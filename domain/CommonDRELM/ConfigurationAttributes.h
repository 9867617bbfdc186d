#pragma once

#include <Utilities/FrameworkVisitor.h>

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

// Reads of configuration attributes that the library's visitors share. Inside the library only.
namespace CommonDRELM::ConfigurationAttributes {

using AppConfigPtr = std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>;

// The visitor's repository for the const getters (the repository's path and query operations
// are not const).
AppConfigPtr AppConfigOf(const Utilities::FrameworkVisitor &visitor);
// The elements joined by the repository; empty without repository.
QString JoinPath(const AppConfigPtr &appConfig, const QStringList &elements);
QStringList SplitPath(const AppConfigPtr &appConfig, const QString &path);
bool AttributeExists(const AppConfigPtr &appConfig, const QString &path);
// The value converted to text; the default when the attribute is missing or unreadable.
QString ReadText(const AppConfigPtr &appConfig, const QString &path,
                 const QString &defaultValue = QString());
// The stored value; invalid when the attribute is missing.
QVariant ReadValue(const AppConfigPtr &appConfig, const QString &path);
// Writes the value, or creates the attribute (read and write access) when it is missing.
void WriteOrCreate(const AppConfigPtr &appConfig, const QString &path, const QVariant &value);

} // namespace CommonDRELM::ConfigurationAttributes
