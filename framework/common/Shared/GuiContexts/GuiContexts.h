#pragma once

#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/GuiContexts/WriterInterface.h>

#include <QMap>
#include <QMutex>

#include <functional>

namespace Shared::GuiContexts {

// Context elements set per type. Derived kinds also keep the lists they derive here, so a
// read may write: the map is guarded for readers on several threads.
class QUENBY_EXPORT GuiContexts : public ReaderInterface, public WriterInterface
{
public:
    GuiContexts();
    GuiContexts(const GuiContexts &other);
    GuiContexts &operator=(const GuiContexts &other);
    ~GuiContexts() override;

    QStringList getGuiContextByType(const Type &type) const override;
    bool isGuiContextSet(const Type &type) const override;
    void setGuiContextByType(const Type &type, const QStringList &elements) override;

protected:
    // The stored or cached list of the type, else the derived one, which is then cached.
    QStringList getOrDerive(const Type &type, const std::function<QStringList()> &derive) const;

private:
    mutable QMutex m_mutex;
    mutable QMap<Type, QStringList> m_contexts;
};

// Contexts below a prefix: each type's list is the prefix followed by the type's path name.
class QUENBY_EXPORT PrefixedGuiContexts : public GuiContexts
{
public:
    explicit PrefixedGuiContexts(const QStringList &prefix);
    PrefixedGuiContexts(const PrefixedGuiContexts &other) = default;
    PrefixedGuiContexts &operator=(const PrefixedGuiContexts &other) = default;
    ~PrefixedGuiContexts() override;

    QStringList getGuiContextByType(const Type &type) const override;

private:
    QStringList m_prefix;
};

// Contexts derived from a base context: the base's list followed by this type's suffix. Each
// type is derived once; later changes of the base are not seen.
class QUENBY_EXPORT SuffixedGuiContexts : public GuiContexts
{
public:
    SuffixedGuiContexts(const ReaderInterface::ConstPtr &base,
                        const QMap<Type, QStringList> &suffixes);
    SuffixedGuiContexts(const SuffixedGuiContexts &other) = default;
    SuffixedGuiContexts &operator=(const SuffixedGuiContexts &other) = default;
    ~SuffixedGuiContexts() override;

    QStringList getGuiContextByType(const Type &type) const override;

private:
    // Derives the type's list on its first query and returns the kept list.
    QStringList updateContextByType(const Type &type) const;

    ReaderInterface::ConstPtr m_base;
    QMap<Type, QStringList> m_suffixes;
};

} // namespace Shared::GuiContexts
