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

    // Appends one create data per element below the document element whose path (joined with
    // the separator) is not taken yet (the first element of a path wins; a later one is passed
    // over with its children), reading the input once. False, with the reason, for input that
    // is no XML or goes beyond the limits of a text file.
    static bool collectElements(QIODevice &input, const QString &separator,
                                Attributes::AttributesCreateData &out, QString &refusal);

    QStringList getTypeNames() const override;
    bool saveAttributes() override;

protected:
    ~XmlFileBackend() override;

    // A missing file loads nothing and succeeds; a file that is no XML fails.
    bool loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out) override;
};

} // namespace Bramlet::AppConfig::Backends
