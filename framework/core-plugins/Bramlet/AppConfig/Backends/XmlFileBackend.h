#pragma once

#include <Bramlet/AppConfig/Backends/Backend.h>

class QIODevice;

namespace Bramlet::AppConfig::Backends {

// Keeps the attributes below it in an XML file: each attribute is an element whose position
// below the root element is the attribute's path and whose text is its value. Values come back
// as text. Path elements that are no XML names, and characters of a value that XML cannot hold,
// are written encoded ("_xHHHH_" per character).
class XmlFileBackend : public Backend
{
public:
    explicit XmlFileBackend(const BackendCreateData &data);

    static const QStringList &GetTypeNameList();
    static Backend::Ptr create(const BackendCreateData &data);

    // The element name of a path element and the element text of a value; Decode reverses
    // both.
    static QString EncodeElementName(const QString &name);
    static QString EncodeElementText(const QString &text);
    static QString Decode(const QString &encoded);

    QStringList getTypeNames() const override;
    bool saveAttributes() override;

protected:
    ~XmlFileBackend() override;

    // A missing file loads nothing and succeeds; a file that is no XML fails.
    bool loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out) override;

private:
    // Appends one create data per element below the document element whose path is not taken
    // yet (the first element of a path wins; a later one is passed over with its children),
    // reading the file once. False, with the reason, for a file that is no XML or nests too deep.
    bool collectElements(QIODevice &input, Attributes::AttributesCreateData &out,
                         QString &refusal) const;
};

} // namespace Bramlet::AppConfig::Backends
