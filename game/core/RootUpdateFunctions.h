#pragma once
// The functions the root update object's Create event defines, by what they
// are: the Create event's sources bind them under their names, so each one
// is named here once.

#include "gen/CodeUnits.h"

namespace game::core::update {

// Spring queue and clock.
inline constexpr const kit::Script& GummyGusFn = anon_40_1_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& PushGummyStackFn = anon_40_2_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& AddGummyFn = anon_40_3_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& ClockFn = anon_40_4_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& ClockTickFn = anon_40_5_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& ClockGetStateFn = anon_40_6_40_qvl_Object_ROOT_UPDATEABLE_Create_0;

// Components.
inline constexpr const kit::Script& ComponentHolderFn = anon_40_7_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& HolderUpdateFn = anon_40_8_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& GenerateComponentIDFn = anon_40_9_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& ComponentWrapperFn = anon_40_10_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& ComponentUpdateFn = anon_40_11_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
// The thirteen phase constructors are units 12 to 24, in the order of
// UpdateComponents.cpp's table.

// Registration methods, 25 to 38 in the order of EventRegistration.cpp's table.

// Family markers and the methods that run a holder at once.
inline constexpr const kit::Script& NoDelayUpdateMarkerFn = anon_40_39_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& UpdateMarkerFn = anon_40_40_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& RoomStartFn = anon_40_41_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& RoomEndFn = anon_40_42_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& PlayerDyingFn = anon_40_43_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& PlayerDeathMarkerFn = anon_40_44_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& PlayerRespawnMarkerFn = anon_40_45_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& DyingMarkerFn = anon_40_46_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& DeathMarkerFn = anon_40_47_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& RespawnMarkerFn = anon_40_48_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& OnWakeMarkerFn = anon_40_49_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& NoOpFunctionFn = anon_40_50_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& RoomIniFn = anon_40_51_40_qvl_Object_ROOT_UPDATEABLE_Create_0;

// The component registry.
inline constexpr const kit::Script& AddComponentFn = anon_40_52_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& RemoveComponentFn = anon_40_53_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& KeepOtherRecordsFn = anon_40_54_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& KeepOtherUpdatesFn = anon_40_55_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& HasComponentFn = anon_40_56_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& HasIdFn = anon_40_57_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& GetComponentTypesFn = anon_40_58_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& UpdateTypesFn = anon_40_59_40_qvl_Object_ROOT_UPDATEABLE_Create_0;

// Life-state queries, freeze and the hit hook.
inline constexpr const kit::Script& IsGoingToSleepFn = anon_40_60_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& IsAsleepFn = anon_40_61_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& JustSleptFn = anon_40_62_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& DeactivateFn = anon_40_63_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& SleepFn = anon_40_64_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& OnHitFn = anon_40_65_40_qvl_Object_ROOT_UPDATEABLE_Create_0;
inline constexpr const kit::Script& ResetFn = anon_40_66_40_qvl_Object_ROOT_UPDATEABLE_Create_0;

} // namespace game::core::update

namespace game::core::update {

// The Create event's definitions, in its order: the component machinery
// (UpdateComponents.cpp), then the registration methods and the family
// markers (EventRegistration.cpp).
void DefineComponentMachinery();
void DefineRegistrationMethods();

} // namespace game::core::update
