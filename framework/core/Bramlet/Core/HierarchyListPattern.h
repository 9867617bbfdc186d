#pragma once

#include <Bramlet/AppConfig/Attributes/Attribute.h>

namespace Bramlet::Notification {
class ThreadPool;
}

namespace Bramlet::Core {

// A list attribute: its elements are child attributes, and its own value is their names
// joined with the list separator. Writes run on the owner pool without being waited for.
class HierarchyListPattern : public AppConfig::Attributes::Attribute
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<HierarchyListPattern>;

    HierarchyListPattern(Notification::ThreadPool *owner, const QString &name);

    // Creates the element, or updates an existing one; with makeUnique a taken name gets the
    // first free number appended instead.
    bool addElementToList(const QString &name, const QVariant &value, const bool &makeUnique);
    // Deletes the element and drops its name from the list's value; false when there is no
    // element of that name.
    bool removeElementFromList(const QString &name);
    QStringList getListElements() const;
    bool hasListElement(const QString &name) const;
    // The element's value as text; the empty text when there is no such element.
    QVariant getListElementValue(const QString &name) const;
    QString getListSeparator() const;

protected:
    ~HierarchyListPattern() override;

private:
    Notification::ThreadPool *const m_owner;
};

} // namespace Bramlet::Core
