#pragma once

#include <Bramlet/Notification/ExaminerRegistration.h>

namespace Bramlet::Notification::utils {

// The registration tables of one repository. It must outlive the handles it issued.
class NotificationProvider
{
public:
    using Ptr = std::shared_ptr<NotificationProvider>;

    NotificationProvider();
    virtual ~NotificationProvider();

    std::shared_ptr<Interfaces::NotificationHandleInterface>
    registerCreateExaminer(const QString &path, const CreateHandler &handler,
                           const CreatePoint &point);
    std::shared_ptr<Interfaces::NotificationHandleInterface>
    registerUpdateExaminer(const QString &path, const UpdateHandler &handler,
                           const UpdatePoint &point);
    std::shared_ptr<Interfaces::NotificationHandleInterface>
    registerDeleteExaminer(const QString &path, const DeleteHandler &handler,
                           const DeletePoint &point);
    bool unregisterCreateExaminer(const QString &uuid);
    bool unregisterUpdateExaminer(const QString &uuid);
    bool unregisterDeleteExaminer(const QString &uuid);
    std::shared_ptr<Interfaces::NotificationHandleInterface>
    registerSerialCreateExaminer(const QString &path, const SerialCreateHandler &handler,
                                 const CreatePoint &point);
    std::shared_ptr<Interfaces::NotificationHandleInterface>
    registerSerialUpdateExaminer(const QString &path, const SerialUpdateHandler &handler,
                                 const UpdatePoint &point);

    CreateExaminerRegistration::Ptr getCreateRegistration() const;
    UpdateExaminerRegistration::Ptr getUpdateRegistration() const;
    DeleteExaminerRegistration::Ptr getDeleteRegistration() const;

private:
    const CreateExaminerRegistration::Ptr m_createRegistration;
    const UpdateExaminerRegistration::Ptr m_updateRegistration;
    const DeleteExaminerRegistration::Ptr m_deleteRegistration;
};

} // namespace Bramlet::Notification::utils
