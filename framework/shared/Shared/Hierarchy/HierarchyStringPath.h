#pragma once

#include <Shared/Export.h>
#include <Shared/Hierarchy/HierarchyPath.h>

namespace Shared::Hierarchy {

// The text path of the hierarchy, with the helpers that split, join, validate and trim path
// texts. Splits keep empty parts.
class QUENBY_EXPORT HierarchyStringPath : public HierarchyPath<QString, QStringList, QString>
{
public:
    using Ptr = std::shared_ptr<HierarchyStringPath>;
    using ConstPtr = std::shared_ptr<const HierarchyStringPath>;
    using WeakPtr = std::weak_ptr<HierarchyStringPath>;
    using ConstWeakPtr = std::weak_ptr<const HierarchyStringPath>;

    HierarchyStringPath(const HierarchyStringPath &other);
    HierarchyStringPath(const Ptr &parent, const QString &separator, const QString &id);
    ~HierarchyStringPath() override;

    static QStringList SplitPath(const QString &path, const QString &separator);
    static QString JoinPath(const QStringList &elements, const QString &separator);
    // Always false: a split keeps empty parts, so every text has at least one element.
    static bool IsEmptyPath(const QString &path, const QString &separator);
    // True when every element consists of ASCII letters, digits and underscores only.
    static bool IsValidPath(const QString &path, const QString &separator);
    // The full path without its first (RemoveFront) or last (RemoveBack) count elements; the
    // null text when count removes every element.
    static QString RemoveFront(const HierarchyStringPath &path, const int &count);
    static QString RemoveBack(const HierarchyStringPath &path, const int &count);

    QString at(const int &index) const override;
    int size() const override;
    QStringList split() const override;
    bool isValid() const override;
    bool isEmpty() const override;

    // Only the separator of this path plays a part in these two.
    QStringList getPathElementsFromPath(const QString &path) const;
    QString getPathFromPathElements(const QStringList &elements) const;
    // Cuts this path's own full text into its last element and the path before it.
    void getPathElementsFromPath(QString &lastElement, QString &parentPath) const;
    // The elements of fullPath after those it shares, from the front, with this path.
    QStringList getRelativePathElements(const QString &fullPath) const;
};

} // namespace Shared::Hierarchy
