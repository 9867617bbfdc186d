#pragma once

#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <QMetaType>
#include <QString>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class StorageInterface;
}

// A measurement recorded by another program (the source) and the importer that turns it into
// entries of a storage. Sources and importers are used by one thread at a time.
namespace Analysis::Import {

class Importer
{
public:
    using StoragePtr = std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface>;

    virtual ~Importer() = default;
    // Reads the whole source into the importer's entries.
    virtual bool readData() = 0;
    // Writes the entries read into the storage; the stored test element's uuid, empty on failure.
    virtual QString commitTestDataIntoStorage(const StoragePtr &storage) = 0;
    virtual CommonDRELM::Entries::Test::TestV1 getTest() = 0;
    virtual CommonDRELM::Entries::Location::LocationV1 getLocation() = 0;
    // The last failure as a sentence for the operator.
    virtual QString getErrorString() = 0;
};

// One import source given by a path; checked by the derived constructor, never again.
class ImportProperties
{
public:
    explicit ImportProperties(const QString &path);
    virtual ~ImportProperties();

    QString getPath() const;
    QString getErrorString() const;
    int getErrorCode() const;
    bool isValid() const;
    // The source's importer, made on the first call for a valid source; null for an invalid one.
    std::shared_ptr<Importer> getImporter();

protected:
    void setError(const int &code, const QString &text);
    virtual void scanSource() = 0;
    // A new importer for this source, owned by the caller.
    virtual Importer *createImporter() = 0;

private:
    const QString path;
    int errorCode = 0;
    QString errorText;
    std::shared_ptr<Importer> importer;
};

using ImportPropertiesPtr = std::shared_ptr<ImportProperties>;

} // namespace Analysis::Import

Q_DECLARE_METATYPE(Analysis::Import::ImportPropertiesPtr)
