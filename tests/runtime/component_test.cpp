// The component base: ownership, design-time state and the loading phase.

#include "runtime/component.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace quotary {
namespace {

// Writes its destruction and its Loaded() call to a shared log, so the tests can check order and
// number of calls. The log is held by reference and must be declared before the component, because
// the destructor still writes to it.
class Recorder : public TComponent {
public:
    Recorder(TComponent* owner, std::string name, std::vector<std::string>& log)
        : TComponent(owner), log_(log) {
        SetName(std::move(name));
    }
    // This body runs before the base destructor, so the name is still there, and an owner is
    // logged before the components it owns.
    ~Recorder() override { log_.push_back("destroy " + Name()); }

protected:
    void Loaded() override {
        // The base version runs first. The suffix added below would appear if the loading phase
        // were still on at this point.
        TComponent::Loaded();
        log_.push_back("loaded " + Name() + (Loading() ? " while loading" : ""));
    }

private:
    std::vector<std::string>& log_;
};

TEST(Component, OwnerDestroysOwnedLastCreatedFirst) {
    std::vector<std::string> log;
    {
        // The inner block destroys root before the log is read.
        TComponent root(nullptr);
        Recorder& a = root.CreateOwned<Recorder>("a", log);
        a.CreateOwned<Recorder>("a1", log);
        root.CreateOwned<Recorder>("b", log);
        EXPECT_EQ(root.ComponentCount(), 2u);
        EXPECT_EQ(root.Components(0), &a);
        EXPECT_EQ(a.Owner(), &root);
    }
    // b was created last and goes first. a logs itself before its base part destroys a1, hence
    // "destroy a" ahead of "destroy a1".
    EXPECT_EQ(log, (std::vector<std::string>{"destroy b", "destroy a", "destroy a1"}));
}

TEST(Component, ComponentDeletedEarlyLeavesItsOwner) {
    std::vector<std::string> log;
    TComponent root(nullptr);
    Recorder& a = root.CreateOwned<Recorder>("a", log);
    root.CreateOwned<Recorder>("b", log);
    // The component has to remove itself from root's list; otherwise root would destroy it a
    // second time at the end of the test.
    delete &a;
    ASSERT_EQ(root.ComponentCount(), 1u);
    EXPECT_EQ(root.Components(0)->Name(), "b");
}

TEST(Component, DesigningFollowsTheOwner) {
    std::vector<std::string> log;
    TComponent root(nullptr);
    Recorder& a = root.CreateOwned<Recorder>("a", log);
    root.SetDesigning(true);
    EXPECT_TRUE(a.Designing());
    // A component created while the owner is already in design state takes that state over at
    // once.
    EXPECT_TRUE(root.CreateOwned<Recorder>("b", log).Designing());
    root.SetDesigning(false);
    EXPECT_FALSE(a.Designing());
}

TEST(Component, LoadAppliesValuesThenCallsLoadedOnce) {
    std::vector<std::string> log;
    Recorder component(nullptr, "c", log);
    component.Load([&] {
        EXPECT_TRUE(component.Loading());
        log.push_back("apply");
    });
    EXPECT_FALSE(component.Loading());
    EXPECT_EQ(log, (std::vector<std::string>{"apply", "loaded c"}));
}

TEST(Component, FailedLoadEndsPhaseWithoutLoaded) {
    std::vector<std::string> log;
    Recorder component(nullptr, "c", log);
    // The exception reaches the caller, but the phase must still end, and Loaded() is skipped
    // because the values were not fully applied.
    EXPECT_THROW(component.Load([] { throw std::runtime_error("bad value"); }), std::runtime_error);
    EXPECT_FALSE(component.Loading());
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace quotary
