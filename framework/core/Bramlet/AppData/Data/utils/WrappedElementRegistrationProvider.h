#pragma once

#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>

class QReadWriteLock;

namespace Bramlet::AppData::Data::utils {

// The element registration interface as modules hold it: each call holds the data
// repository's lock for writing.
class WrappedElementRegistrationProvider : public Interfaces::DataElementRegistrationInterface
{
public:
    WrappedElementRegistrationProvider(
        const std::shared_ptr<Interfaces::DataElementRegistrationInterface> &target,
        QReadWriteLock *lock);
    ~WrappedElementRegistrationProvider() override;

    bool registerDataElementType(const CategoryType &type, const QString &detail,
                                 const ParserCreator &creator) override;

private:
    const std::shared_ptr<Interfaces::DataElementRegistrationInterface> m_target;
    QReadWriteLock *const m_lock;
};

} // namespace Bramlet::AppData::Data::utils
