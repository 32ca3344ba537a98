#include "platform/core/AppHome.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/Object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::LaunchScope;
using platform::Object;

namespace {

std::vector<std::string>* gLog = nullptr;

class Shape : public Object {
    APP_OBJECT(Shape, Object)

public:
    bool initialised = false;
    std::string name;
    bool sawItself = false;

protected:
    Shape() = default;
    void init() { init("shape"); }
    void init(const std::string& n) {
        name = n;
        initialised = true;
        // The factory hands the object out only after init, and init may already use shared_from_this.
        sawItself = sharedAs<Shape>() != nullptr;
    }
};

class Square : public Shape {
    APP_OBJECT(Square, Shape, "NUVSquare")

protected:
    Square() = default;
};
APP_REGISTER_CLASS(Square);

// An app-wide object that records when its launch ends.
class Service : public Object {
    APP_OBJECT(Service, Object)

public:
    ~Service() override {
        if (gLog) gLog->push_back("service " + std::to_string(id));
    }
    int id = 0;

protected:
    Service() = default;
};

// Made after Service (it asks for it), so it goes first when the launch ends.
class Client : public Object {
    APP_OBJECT(Client, Object)

public:
    ~Client() override {
        if (gLog) gLog->push_back("client");
    }
    std::shared_ptr<Service> service;

protected:
    Client() = default;
    void init() { service = LaunchScope::shared<Service>(); }
};

} // namespace

TEST(ObjectFactory, MakesInitialisedObjectsWithNamesAndKinds) {
    auto shape = Shape::create();
    EXPECT_TRUE(shape->initialised);
    EXPECT_TRUE(shape->sawItself);
    EXPECT_EQ(shape->name, "shape");
    EXPECT_EQ(Shape::create("circle")->name, "circle");

    // A subclass inherits its base's initialisers and reports its own (explicit) name.
    auto square = Square::create("box");
    EXPECT_EQ(square->name, "box");
    EXPECT_EQ(square->className(), "NUVSquare");
    EXPECT_EQ(std::string(Square::staticClassName()), "NUVSquare");
    EXPECT_TRUE(square->isKindOfClassNamed("Shape"));
    EXPECT_TRUE(square->isKindOfClassNamed("NSObject"));
    EXPECT_FALSE(shape->isKindOfClassNamed("NUVSquare"));
}

TEST(ObjectFactory, RegisteredClassesAreMadeByNameThroughTheirFactory) {
    EXPECT_TRUE(platform::ClassRegistry::isRegistered("Square"));
    auto made = std::dynamic_pointer_cast<Square>(platform::ClassRegistry::create("Square"));
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->initialised);
    EXPECT_EQ(platform::ClassRegistry::create("NoSuchClass"), nullptr);
}

TEST(LaunchScopeTest, OneInstancePerLaunchAndANewLaunchEndsTheOldNewestFirst) {
    std::vector<std::string> log;
    gLog = &log;
    auto client = LaunchScope::shared<Client>();
    EXPECT_EQ(LaunchScope::shared<Client>(), client);
    EXPECT_EQ(LaunchScope::shared<Service>(), client->service);
    client->service->id = 1;
    client.reset();

    // A new app home is a relaunch: the old objects go, the one made last first.
    platform::AppHome::setRoot(platform::AppHome::root());
    EXPECT_EQ(log, (std::vector<std::string>{"client", "service 1"}));
    EXPECT_FALSE(LaunchScope::has<Service>());
    EXPECT_EQ(LaunchScope::shared<Service>()->id, 0);
    gLog = nullptr;
}

TEST(LaunchScopeTest, EachTestStartsWithAFreshScope) {
    // The test before this one made a Service; this launch has none until asked.
    EXPECT_FALSE(LaunchScope::has<Service>());
    EXPECT_FALSE(LaunchScope::has<Client>());
}

TEST(LaunchScopeTest, SetReplacesAndClearsAnInstance) {
    auto fake = Service::create();
    fake->id = 7;
    LaunchScope::set(fake);
    EXPECT_EQ(LaunchScope::shared<Service>(), fake);
    LaunchScope::set<Service>(nullptr);
    EXPECT_FALSE(LaunchScope::has<Service>());
    EXPECT_NE(LaunchScope::shared<Service>(), fake);
}

TEST(LaunchScopeTest, PlainTypesLiveThereToo) {
    struct Counter {
        int value = 0;
    };
    LaunchScope::shared<Counter>()->value = 3;
    EXPECT_EQ(LaunchScope::shared<Counter>()->value, 3);
}
