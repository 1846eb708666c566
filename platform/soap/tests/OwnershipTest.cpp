// A data object owns what its members hold and frees it in the contract's order: each
// object array's elements in index order, then the object members in declaration order,
// then itself. Replacing an object frees the old one.

#include <soap/Remotable.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zorva::soap;

std::vector<std::string> destroyed;

class Node;
extern const TypeInfo nodeType;

class Node : public Remotable {
public:
    explicit Node(std::string name = {}) : name(std::move(name)) {}
    ~Node() override
    {
        releaseOwned(nodeType);
        destroyed.push_back(name);
    }
    const TypeInfo& typeInfo() const override { return nodeType; }

    void setFirst(std::unique_ptr<Node> value)
    {
        FFirst.reset(std::move(value));
        FFirst_Specified = true;
    }

    std::string name;
    Object<Node> FFirst;
    bool FFirst_Specified = false;
    ObjectArray<Node> FChildren;
    bool FChildren_Specified = false;
    Object<Node> FLast;
    bool FLast_Specified = false;
    ObjectArray<Node> FMore;
    bool FMore_Specified = false;
};

constinit const MemberInfo nodeMembers[] = {
    {"First", Kind::Object, Kind::String, 5, nullptr, &nodeType, nullptr,
     +[](Remotable& o) -> FieldRef {
         auto& n = static_cast<Node&>(o);
         return {static_cast<ObjectSlot*>(&n.FFirst), &n.FFirst_Specified};
     },
     Direction::In},
    {"Children", Kind::Array, Kind::Object, 5, "Node", &nodeType, nullptr,
     +[](Remotable& o) -> FieldRef {
         auto& n = static_cast<Node&>(o);
         return {static_cast<ObjectArraySlot*>(&n.FChildren), &n.FChildren_Specified};
     },
     Direction::In},
    {"Last", Kind::Object, Kind::String, 5, nullptr, &nodeType, nullptr,
     +[](Remotable& o) -> FieldRef {
         auto& n = static_cast<Node&>(o);
         return {static_cast<ObjectSlot*>(&n.FLast), &n.FLast_Specified};
     },
     Direction::In},
    {"More", Kind::Array, Kind::Object, 5, "Node", &nodeType, nullptr,
     +[](Remotable& o) -> FieldRef {
         auto& n = static_cast<Node&>(o);
         return {static_cast<ObjectArraySlot*>(&n.FMore), &n.FMore_Specified};
     },
     Direction::In},
};
constinit const TypeInfo nodeType{TypeKind::Complex,
                                  "Node",
                                  "urn:test",
                                  "Node",
                                  nullptr,
                                  nodeMembers,
                                  4,
                                  nullptr,
                                  0,
                                  0,
                                  +[]() -> Remotable* { return new Node; },
                                  Kind::String,
                                  nullptr,
                                  nullptr};

std::unique_ptr<Node> node(const char* name)
{
    return std::make_unique<Node>(name);
}

class Ownership : public ::testing::Test {
protected:
    void SetUp() override { destroyed.clear(); }
};

TEST_F(Ownership, ArraysGoFirstInIndexOrderThenObjectMembersInDeclarationOrder)
{
    {
        auto root = node("root");
        root->setFirst(node("first"));
        root->FLast.reset(node("last"));
        root->FChildren.assign([] {
            std::vector<std::unique_ptr<Node>> items;
            items.push_back(node("child0"));
            items.push_back(node("child1"));
            return items;
        }());
        root->FMore.append(node("more0"));
        root->FChildren.at(1)->setFirst(node("grandchild"));
    }
    const std::vector<std::string> expected = {"child0", "grandchild", "child1", "more0", "first", "last", "root"};
    EXPECT_EQ(destroyed, expected);
}

TEST_F(Ownership, AnObjectWithNothingInItFreesOnlyItself)
{
    auto root = node("root");
    root->FChildren.setEmpty();
    root.reset();
    EXPECT_EQ(destroyed, std::vector<std::string>{"root"});
}

TEST_F(Ownership, ASetterThatReplacesAnObjectFreesTheOldOneAndSetsThePresenceFlag)
{
    auto root = node("root");
    root->setFirst(node("old"));
    EXPECT_TRUE(root->FFirst_Specified);
    root->setFirst(node("new"));
    EXPECT_EQ(destroyed, std::vector<std::string>{"old"});
    EXPECT_EQ(root->FFirst->name, "new");
    // Written with nothing, the member is specified and nil.
    root->setFirst(nullptr);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"old", "new"}));
    EXPECT_TRUE(root->FFirst_Specified);
}

}  // namespace
