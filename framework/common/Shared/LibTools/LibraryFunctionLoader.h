#pragma once

#include <Shared/Export.h>

#include <QString>

namespace Shared::LibTools {

// One further export of a loaded framework library, held by its symbol name.
class QUENBY_EXPORT LibraryFunctionLoaderInterface
{
public:
    using FunctionPointer = void (*)();

    virtual ~LibraryFunctionLoaderInterface() = default;
    virtual FunctionPointer getFunctionPointer() const = 0;
    virtual QString getSymbolName() const = 0;
};

class QUENBY_EXPORT LibraryFunctionLoader : public LibraryFunctionLoaderInterface
{
public:
    LibraryFunctionLoader(const QString &symbolName, FunctionPointer function);
    LibraryFunctionLoader(const LibraryFunctionLoader &other) = default;
    LibraryFunctionLoader &operator=(const LibraryFunctionLoader &other) = default;
    ~LibraryFunctionLoader() override;

    FunctionPointer getFunctionPointer() const override;
    QString getSymbolName() const override;

private:
    QString m_symbolName;
    FunctionPointer m_function;
};

} // namespace Shared::LibTools
