// The fixture itself: what its helpers make stays alive while the test holds
// it, however many frames (and collections) run in between.

#include "tests/game/input/InputFixture.h"

namespace {

using namespace input_test;
using kit::Value;

class InputFixtureTest : public InputFixture {};

namespace fixture_test {
// A global of the test: the weak reference that watches a made struct.
const kit::Var watch{"input_fixture_test_watch"};
const kit::Builtin weak_ref_create{"weak_ref_create"};
const kit::Builtin weak_ref_alive{"weak_ref_alive"};
} // namespace fixture_test

TEST_F(InputFixtureTest, WhatTheHelpersMakeOutlivesACollection)
{
    ASSERT_TRUE(StartGame());
    const Value array = MakeArray({Value(1), Value(2)});
    const Value holder = MakeStructWith("array", array);
    InScope([&] { fixture_test::watch = fixture_test::weak_ref_create(holder); });
    // Nothing but the test holds them while a full collection runs.
    Builtin("gc_collect");
    ASSERT_TRUE(RunFrames(2));
    bool alive = false;
    InScope([&] { alive = fixture_test::weak_ref_alive(fixture_test::watch).Truth(); });
    ASSERT_TRUE(alive) << "the struct was collected while the test held it";
    EXPECT_EQ(Length(array), 2);
    EXPECT_EQ(Length(Field(holder, "array")), 2);
}

} // namespace
