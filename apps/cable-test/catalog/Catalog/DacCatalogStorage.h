#pragma once

#include <Utilities/GuiContextVisitor.h>

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace Catalog {

// The catalogue file: an SQLite storage "DAC Catalog.cdac" in the suite's public-documents
// folder, or the file of the previous run, remembered in the configuration directory. Opening it
// publishes the storage's name, URL and load status below <modules>/catalog/dac.
class DacCatalogStorage : public Utilities::GuiContextVisitor
{
public:
    // Asked when no storage could be made, with the damage of the file that could not be opened
    // (empty when none was found): the file to try next (may be empty, which fails and asks
    // again), or nothing when the operator gives up.
    using FailureHandler = std::function<std::optional<QString>(const QString &damage)>;

    explicit DacCatalogStorage(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const FailureHandler &onFailure = AskOperator);
    ~DacCatalogStorage() override;

    // Tries the remembered file, else the default names "DAC Catalog.cdac", "DAC Catalog (1).cdac"
    // ... "(9)", then what the failure handler names. A file that is there and cannot be opened
    // is damaged: the handler is asked at once, no other name is tried. True once a storage is
    // made; false when the handler gave up.
    bool open();

    // The storage name of a file: the SHA-512 (hexadecimal) of its blank-simplified path.
    static QString StorageName(const QString &path);
    // "sqlite:" with the file's path.
    static QUrl StorageUrl(const QString &path);
    // The text file whose first line names the catalogue of the last successful opening.
    static QString RememberedFilePath();
    // A file chosen by the operator ("cdac" added when the name has no suffix); empty when
    // cancelled.
    static QString AskForCatalogFile();
    // The message box of a failed opening, with the damage found: OK asks for a file; Abort asks
    // the main program to shut down the normal way and gives up.
    static std::optional<QString> AskOperator(const QString &damage);
    // Why a file that is there cannot be opened as a catalogue, naming it.
    static QString DamageOf(const QString &path);

private:
    bool createStorage(const QString &candidate);
    void publish(const QString &key, const QString &value);

    FailureHandler m_onFailure;
    // The file lacks an index it cannot be given: opened read-only.
    bool m_readOnly = false;
};

} // namespace Catalog
