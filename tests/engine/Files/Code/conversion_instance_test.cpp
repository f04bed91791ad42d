// The value conversions where they meet instances, which the objects
// subsystem supplies: an instance's id as a number, and the report of an
// object index or id that finds no instance. The rest of the conversions are
// tested in the core's own program (tests/engine/core/conversion_test.cpp).

#include <memory>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Object/Instance.h"
#include "tests/engine/Files/Code/value_ops_test_support.h"

namespace {

using ConversionInstanceTest = ValueOpsTest;

TEST_F(ConversionInstanceTest, AnInstanceConvertsToItsId)
{
    auto instance = std::make_unique<CInstance>(100123, 4);
    RValue inst{};
    inst.InitObject(instance.get());
    EXPECT_EQ(RValue_ToInt32(&inst), 100123);
}

TEST_F(ConversionInstanceTest, AnIndexOrIdWithoutAnInstanceIsReported)
{
    // No instance exists for an object index or id yet: the lookup reports it.
    EXPECT_EQ(ErrorOf([] { RValue v = Num(5); RValue_AsInstance(&v); }),
              "Unable to find any instance for object index '5' name '(null)'");
    EXPECT_EQ(ErrorOf([] { RValue v = Ref(REFTYPE_INSTANCE, 100002); RValue_AsInstance(&v); }),
              "Unable to find any instance for object index '100002' name '(null)'");
}

} // namespace
