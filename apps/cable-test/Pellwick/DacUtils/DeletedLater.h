#pragma once

#include <memory>
#include <utility>

namespace DacUtils {

// A QObject owned through shared pointers and released with deleteLater: notification objects
// take queued deliveries in their thread, so they go with its event loop.
struct QObjectDeleteLaterDeleter
{
    template<typename T> void operator()(T *object) const { object->deleteLater(); }
};

template<typename T, typename... Arguments>
std::shared_ptr<T> MakeDeletedLater(Arguments &&...arguments)
{
    return std::shared_ptr<T>(new T(std::forward<Arguments>(arguments)...),
                              QObjectDeleteLaterDeleter());
}

} // namespace DacUtils
