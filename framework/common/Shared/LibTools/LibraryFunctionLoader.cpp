#include "LibraryFunctionLoader.h"

namespace Shared::LibTools {

LibraryFunctionLoader::LibraryFunctionLoader(const QString &symbolName, FunctionPointer function)
    : m_symbolName(symbolName), m_function(function)
{}

LibraryFunctionLoader::~LibraryFunctionLoader() = default;

LibraryFunctionLoader::FunctionPointer LibraryFunctionLoader::getFunctionPointer() const
{
    return m_function;
}

QString LibraryFunctionLoader::getSymbolName() const
{
    return m_symbolName;
}

} // namespace Shared::LibTools
