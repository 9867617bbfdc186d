#pragma once

#include <Bramlet/AppConfig/Backends/Backend.h>

#include <QHash>
#include <QPair>
#include <QSet>

namespace Bramlet::AppConfig::Backends {

// Keeps attributes in an INI file: each group becomes a node below the backend, each key an
// attribute holding text. A save replaces the file at once (never leaving a partial file):
// the keys of the tree are merged into what the file holds, and the keys this backend read or
// wrote that are no longer in the tree are dropped. Values with a line break, and values that
// begin with the escape marker, are written escaped; byte arrays in the byte form of the text
// file backends. A group or key that would not read back as it is (a line break, "=", or
// white space that the reader folds) fails the save: other programs read these files too, so
// keys are never written in a form of our own.
class IniFileBackend : public Backend
{
    Q_OBJECT

public:
    explicit IniFileBackend(const BackendCreateData &data);

    static const QStringList &GetTypeNameList();
    static Backend::Ptr create(const BackendCreateData &data);

    // The text form of a value in the file, and back.
    static QString EscapeValue(const QString &value);
    static QString UnescapeValue(const QString &text);

    QStringList getTypeNames() const override;
    bool saveAttributes() override;

protected:
    ~IniFileBackend() override;

    // A missing file, and a file without any text, give a backend without attributes.
    bool loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out) override;

private:
    using GroupKey = QPair<QString, QString>;

    // The keys that were in the file at load or at the last save: the ones a save may drop.
    QSet<GroupKey> m_knownKeys;
    // The file's text and groups as this backend last read or wrote them: a save merges into
    // these without parsing again while no other writer has changed the file.
    QByteArray m_fileContent;
    QHash<QString, QHash<QString, QVariant>> m_fileGroups;
};

} // namespace Bramlet::AppConfig::Backends
