/*
 * Checks removal by index and lookup by address in the list that owns the control records. ListOf
 * builds a list from names, and Names turns what is left into one string, so order and gaps show
 * in a single comparison.
 */
#include <gtest/gtest.h>

#include "model/ControlList.h"

namespace kw {
namespace {

ControlList ListOf(std::initializer_list<const char*> names) {
    ControlList list;
    for (const char* n : names) list.Append(std::make_unique<ControlRecord>(n));
    return list;
}

std::string Names(const ControlList& list) {
    std::string out;
    for (const auto& r : list) out += r->class_name + ";";
    return out;
}

TEST(ControlList, RemoveClosesTheGapAndIgnoresIndexesPastTheEnd) {
    ControlList list = ListOf({"A", "B", "C", "D"});
    list.Remove(1);
    EXPECT_EQ(Names(list), "A;C;D;");
    list.Remove(3);
    list.Remove(100, 5);
    EXPECT_EQ(Names(list), "A;C;D;");
    list.Remove(1, 100);  // a run longer than what is left removes to the end
    EXPECT_EQ(Names(list), "A;");
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
}

// Both entries are named A, so a search by name would answer 0 for the second one.
TEST(ControlList, IndexOfFindsARecordByIdentityNotByName) {
    ControlList list = ListOf({"A", "A"});
    EXPECT_EQ(list.IndexOf(&list[1]), 1u);
    ControlRecord stranger("A");
    EXPECT_FALSE(list.IndexOf(&stranger).has_value());
    EXPECT_FALSE(list.IndexOf(nullptr).has_value());
}

}  // namespace
}  // namespace kw
