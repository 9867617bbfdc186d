/*
 * Runs tests on the repository singleton and collects what its handlers report. RepositoryFixture
 * initialises the singleton anew around a test, and its static accessors ask for the interfaces at
 * each call, so they stay usable after restart(). BackendFixture adds a temporary folder and
 * backends on top. Handlers run on the notification pool, so they add their records to a Recorder
 * under its mutex, and the test thread waits for the expected number before it reads a copy. The
 * localization, the range check and MakeAttribute() supply objects that a test would otherwise
 * need the framework core for.
 */
#pragma once

#include <Bramlet/AppConfig/Attributes/Attribute.h>
#include <Bramlet/AppConfig/Validation/AttributeValidationInterface.h>
#include <Bramlet/AppConfig/utils/AttributesManipulationProvider.h>
#include <Bramlet/AppConfig/utils/AttributesQueryProvider.h>
#include <Bramlet/AppConfig/utils/RepositoryBackendProvider.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/Core/CoreLocalizationInterface.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>

#include <Shared/Localization/LocalizationInterface.h>
#include <Shared/SettingsWrapper/SettingsWrapper.h>

#include "Testing/Helpers.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

namespace AppConfigTests {

using Bramlet::AppConfig::Attributes::Attribute;
using Bramlet::AppConfig::utils::RepositoryProvider;
// Validation names and internal settings outlive every test.
using Testing::UniqueName;

// Owns an attribute made outside the tree the way the repository owns its nodes.
template<typename... Args> Attribute::Ptr MakeAttribute(Args &&...args)
{
    // The deleter hands the node to Release() where shared_ptr would call delete by default.
    return Attribute::Ptr(new Attribute(std::forward<Args>(args)...), [](Attribute *attribute) {
        Shared::Hierarchy::HierarchyNode::Release(attribute);
    });
}

// The framework core's localization in both shapes, as one object.
class TestLocalization : public Bramlet::Core::CoreLocalizationInterface,
                         public Shared::Localization::LocalizationInterface
{
public:
    TestLocalization(const QLocale &defaultLocale, const QList<QLocale> &registered)
        : m_default(defaultLocale), m_registered(registered)
    {}
    ~TestLocalization() override = default;

    const QLocale defaultLocale() const override { return m_default; }
    void setDefaultLocale(const QLocale &locale) override { m_default = locale; }
    void registerAdditionalLocale(const QLocale &locale) override { m_registered << locale; }
    // Compares QLocale::name() as exact text, for example "de_DE". The default locale counts only
    // if it is in the registered list as well.
    bool isLocaleRegistered(const QString &name) const override
    {
        for (const QLocale &locale : m_registered)
            if (locale.name() == name)
                return true;
        return false;
    }
    bool isLocaleRegistered(const QLocale &locale) const override
    {
        return isLocaleRegistered(locale.name());
    }
    QList<QLocale> getRegisteredLocales() const override { return m_registered; }
    QList<QLocale> getRegisteredLocales() override { return m_registered; }

private:
    QLocale m_default;
    QList<QLocale> m_registered;
};

// An integer range check: clips above the maximum, refuses below the minimum and refuses text
// that is no number as incompatible. It counts its calls.
class RangeValidation : public Bramlet::AppConfig::Validation::AttributeValidationInterface
{
public:
    RangeValidation(const QString &name, int minimum, int maximum)
        : AttributeValidationInterface(name), m_minimum(minimum), m_maximum(maximum)
    {}

    // The custom deleter is required: the destructor is private, so a shared_ptr with the default
    // deleter would not compile.
    static Ptr Make(const QString &name, int minimum, int maximum)
    {
        return Ptr(new RangeValidation(name, minimum, maximum), [](RangeValidation *validation) {
            Shared::Hierarchy::HierarchyNode::Release(validation);
        });
    }

    QString getName() const override { return getId(); }
    Bramlet::AppConfig::Validation::ValidationResult
    validate(const std::shared_ptr<Shared::Localization::LocalizationInterface> &,
             QVariant &value) const override
    {
        // Counted before the check, so refused and incompatible values count too. The counter is
        // atomic because writers on several threads may validate, and mutable because validate()
        // is const.
        calls.fetchAndAddOrdered(1);
        bool ok = false;
        // Goes through text, so the number 70 and the text "70" both pass, while "abc" or 1.5 is
        // incompatible.
        const int number = value.toString().toInt(&ok);
        if (!ok)
            return Bramlet::AppConfig::Validation::Incompatible;
        if (number < m_minimum)
            return Bramlet::AppConfig::Validation::Failed;
        // With a range of 0 to 100, 150 is replaced by the integer 100, while 100 itself is valid
        // and stays as it came. A valid text is not turned into a number.
        if (number > m_maximum) {
            value = m_maximum;
            return Bramlet::AppConfig::Validation::Adjusted;
        }
        return Bramlet::AppConfig::Validation::Valid;
    }

    mutable QAtomicInt calls{0};

private:
    // Private, so that the object can end through Release() but not through a plain delete or on
    // the stack.
    ~RangeValidation() override = default;

    const int m_minimum;
    const int m_maximum;
};

// Starts every test on a freshly initialised repository with the internal settings the
// framework core writes at start-up, and resets it afterwards.
class RepositoryFixture : public ::testing::Test
{
protected:
    void SetUp() override { restart(); }

    // A reset and a new initialisation, as between two runs of the framework core (whose start
    // also switches handler calls on).
    void restart()
    {
        Bramlet::Notification::ThreadPool::setNotificationProcessingEnabled(true);
        RepositoryProvider::NodePtr holder;
        // The first call resets, the second sets up. Dropping the holder in between keeps nothing
        // of the earlier run alive through it.
        provider()->initialize(holder, true);
        holder.reset();
        provider()->initialize(holder, false);
        // Written again at each restart, because a test may have changed a setting and the
        // settings survive the reset.
        const auto settings = provider()->getInternalSettings();
        settings->setValue(QStringLiteral("repository"),
                           QStringLiteral("automatic_create_through_updates"), true);
        settings->setValue(QStringLiteral("repository"), QStringLiteral("names_ignore_case"), true);
        settings->setValue(QStringLiteral("repository"), QStringLiteral("list_separators"),
                           QStringLiteral(";"));
    }

    void TearDown() override
    {
        RepositoryProvider::NodePtr holder;
        provider()->initialize(holder, true);
    }

    static RepositoryProvider *provider() { return RepositoryProvider::getInstance(); }
    static Bramlet::AppConfig::Interfaces::AttributesManipulationInterface::Ptr manipulation()
    {
        return provider()->getAttributesManipulationInterface();
    }
    static Bramlet::AppConfig::Interfaces::AttributesQueryInterface::Ptr query()
    {
        return provider()->getAttributesQueryInterface();
    }
    static std::shared_ptr<Bramlet::Notification::utils::NotificationProvider> notifications()
    {
        return provider()->getNotificationProvider();
    }
    // Gives an invalid QVariant when the path leads to no attribute. Type 0 names no target type,
    // unlike a read that passes QMetaType::QString and gets text.
    static QVariant valueAt(const QString &path)
    {
        QVariant value;
        const auto attribute = query()->getAttribute(path);
        if (attribute)
            attribute->readValue(value, 0);
        return value;
    }
};

// A repository fixture with a temporary folder for backend files.
class BackendFixture : public RepositoryFixture
{
protected:
    // Null if the provider is of another class, since the cast is checked at run time.
    static std::shared_ptr<Bramlet::AppConfig::utils::RepositoryBackendProvider> backends()
    {
        return std::dynamic_pointer_cast<Bramlet::AppConfig::utils::RepositoryBackendProvider>(
            provider()->getRepositoryBackendProvider());
    }
    static bool createBackend(const QString &type, const QString &name, const QVariant &data,
                              const int &flags = Bramlet::AppConfig::ReadWriteAccess)
    {
        Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
        details.data = data;
        details.description = QStringLiteral("test backend");
        details.accessFlags = flags;
        return backends()->createBackend(type, name, details, Bramlet::Notification::PostCreate);
    }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }
    // A failed ASSERT_TRUE leaves this helper but not the test that called it. The content is
    // flushed when the QFile goes out of scope, so the file is complete on return.
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // A file that cannot be opened and an empty file both give an empty array.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The folder is removed with the fixture object, and googletest makes a new fixture for each
    // test.
    QTemporaryDir m_folder;
};

// Records handler calls, which arrive on the notification pool.
template<typename Record> class Recorder
{
public:
    void add(const Record &record)
    {
        QMutexLocker locker(&m_mutex);
        m_records << record;
    }
    // Returns a copy taken under the lock, so a test can iterate while handlers go on adding.
    QList<Record> records() const
    {
        QMutexLocker locker(&m_mutex);
        return m_records;
    }
    // The records so far; the recorder starts empty again.
    QList<Record> take()
    {
        // Copying and clearing share one lock, so no record can slip in between and be lost.
        QMutexLocker locker(&m_mutex);
        return std::exchange(m_records, {});
    }
    // Takes no lock of its own because records() does; QMutex is not recursive, so locking here as
    // well would deadlock.
    int size() const { return records().size(); }
    // Waits for at least the count. A test that must rule out surplus records pauses afterwards
    // and then compares the exact number.
    bool waitForSize(int count) const
    {
        return Testing::WaitUntil([this, count] { return size() >= count; });
    }

private:
    mutable QMutex m_mutex;
    QList<Record> m_records;
};

// Holds the handler's arguments by value, since they are looked at on the test thread after the
// handler has returned.
struct UpdateRecord
{
    QString path;
    Bramlet::Notification::UpdatePoint point;
    Bramlet::Notification::UpdateResult result;
    QVariant oldValue;
    QVariant newValue;
};

// The point is a plain int so that create and delete reports, whose points are different enums,
// share one record.
struct ChangeRecord
{
    QString path;
    int point;
    bool result;
};

} // namespace AppConfigTests
