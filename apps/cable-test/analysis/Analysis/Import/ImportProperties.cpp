/*
 * Holds the path, the result of the check and the importer shared by all callers, which is created
 * on first demand.
 */
#include "ImportProperties.h"

namespace Analysis::Import {

ImportProperties::ImportProperties(const QString &path) : path(path) {}

ImportProperties::~ImportProperties()
{
    importer.reset();
}

QString ImportProperties::getPath() const
{
    return path;
}

QString ImportProperties::getErrorString() const
{
    return errorText;
}

int ImportProperties::getErrorCode() const
{
    return errorCode;
}

bool ImportProperties::isValid() const
{
    return errorCode == 0;
}

std::shared_ptr<Importer> ImportProperties::getImporter()
{
    // An importer made earlier is returned even if the error code has changed since.
    if (!importer && isValid())
        importer.reset(createImporter());
    return importer;
}

void ImportProperties::setError(const int &code, const QString &text)
{
    errorCode = code;
    errorText = text;
}

} // namespace Analysis::Import
