list(APPEND BRAMLET_SOURCES
    Bramlet/Notification/CreateTask.cpp
    Bramlet/Notification/DeleteTask.cpp
    Bramlet/Notification/Examiner.cpp
    Bramlet/Notification/ExaminerConnection.cpp
    Bramlet/Notification/ExaminerDispatch.cpp
    Bramlet/Notification/ExaminerRegistration.cpp
    Bramlet/Notification/ThreadPool.cpp
    Bramlet/Notification/UpdateTask.cpp
    Bramlet/Notification/utils/NotificationHandle.cpp
    Bramlet/Notification/utils/NotificationProvider.cpp
    Bramlet/Notification/utils/PoolThreadWait.cpp
    Bramlet/Notification/utils/WrappedNotificationHandle.cpp
    Bramlet/Notification/utils/WrappedNotificationProvider.cpp
)
list(APPEND BRAMLET_TEST_SOURCES
    tests/Notification/NotificationHandleTests.cpp
    tests/Notification/ObserverTests.cpp
    tests/Notification/RegistrationTests.cpp
    tests/Notification/ThreadPoolTests.cpp
)
suite_add_benchmarks(Bramlet benchmarks/NotificationBenchmarks.cpp)
