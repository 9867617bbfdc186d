/*
 * Checks a factory that maps keys to creator functions, and a singleton that gives concurrent
 * first callers one instance. The factory is a plain value whose copies go separate ways, and its
 * key may be any hashable type, such as a pair. Registry joins the two, as a process-wide factory
 * would, and turns a key into a product by calling its creator.
 */
#include <Shared/Factory.h>
#include <Shared/Singleton.h>

#include <QPair>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

using IntFactory = Shared::Factory<struct IntTag, QString, int, std::function<int()>>;

class Registry : public Shared::Singleton<Registry>, public IntFactory
{
public:
    int make(const QString &key) const
    {
        // value() yields an empty std::function for an unknown key, and calling that would throw;
        // the test before the call turns it into -1.
        const auto creators = getRegisteredProducts();
        const auto creator = creators.value(key);
        return creator ? creator() : -1;
    }

protected:
    Registry() = default;
};

enum class Direction { Request, Response };
// An enum class does not convert to int by itself, so hashing a QPair that holds a Direction needs
// this overload. The leading :: is required because the overload hides Qt's own qHash functions
// inside this namespace.
inline uint qHash(Direction d, uint seed = 0) { return ::qHash(int(d), seed); }

} // namespace

TEST(Factory, FirstRegistrationWinsAndUnregistrationReports)
{
    IntFactory factory;
    EXPECT_FALSE(factory.unregisterProduct("a")) << "empty factory";
    EXPECT_TRUE(factory.getRegisteredProductIdentifier().isEmpty());
    EXPECT_TRUE(factory.registerProduct("a", [] { return 1; }));
    // A taken key is refused until it is unregistered; further down the same key is accepted
    // again.
    EXPECT_FALSE(factory.registerProduct("a", [] { return 2; }));
    EXPECT_FALSE(factory.unregisterProduct("b"));
    EXPECT_TRUE(factory.isProductRegistered("a"));

    // The copy has its own table: adding "c" to it leaves the original alone, and removing "a"
    // from the original leaves it in the copy.
    IntFactory copy = factory;
    EXPECT_TRUE(copy.registerProduct("c", [] { return 3; }));
    EXPECT_FALSE(factory.isProductRegistered("c"));
    EXPECT_EQ(copy.getRegisteredProductIdentifier().size(), 2);

    EXPECT_TRUE(factory.unregisterProduct("a"));
    EXPECT_FALSE(factory.isProductRegistered("a"));
    EXPECT_TRUE(factory.registerProduct("a", [] { return 4; }));
    EXPECT_TRUE(copy.isProductRegistered("a"));
}

// Both keys hold the number 5 and differ in the direction alone, so the second would be refused if
// the enum did not count.
TEST(Factory, PairKeysWithDirectionsAreDistinct)
{
    Shared::Factory<struct PairTag, QPair<quint8, Direction>, int, std::function<int()>> factory;
    EXPECT_TRUE(factory.registerProduct({5, Direction::Request}, [] { return 1; }));
    EXPECT_TRUE(factory.registerProduct({5, Direction::Response}, [] { return 2; }));
    EXPECT_EQ(factory.getRegisteredProductIdentifier().size(), 2);
}

TEST(Singleton, ConcurrentFirstCallsGetTheSameInstance)
{
    // Each thread writes a slot of its own, which needs no lock, and the slots are read after all
    // threads are joined.
    Registry *seen[8] = {};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] { seen[i] = Registry::getInstance(); });
    for (auto &t : threads)
        t.join();
    for (Registry *r : seen)
        EXPECT_EQ(r, seen[0]);
    Registry::getInstance()->registerProduct("x", [] { return 7; });
    EXPECT_EQ(Registry::getInstance()->make("x"), 7);
    EXPECT_EQ(Registry::getInstance()->make("y"), -1);
}
