# Shared build settings: one place for warnings and sanitizers, so every target
# (engine libraries, tests, benchmarks, tools) is compiled the same way.

add_library(lh_build_flags INTERFACE)
target_compile_options(lh_build_flags INTERFACE -Wall -Wextra)
# CI builds with every warning an error, so none can creep in unnoticed.
option(LANTERNHOP_WERROR "Treat compiler warnings as errors" OFF)
if(LANTERNHOP_WERROR)
  target_compile_options(lh_build_flags INTERFACE -Werror)
endif()
target_include_directories(lh_build_flags INTERFACE ${PROJECT_SOURCE_DIR})

if(LANTERNHOP_SANITIZE AND LANTERNHOP_TSAN)
  message(FATAL_ERROR "LANTERNHOP_SANITIZE and LANTERNHOP_TSAN cannot be combined")
endif()
# Sanitizer reports need file and line, not variables: line tables alone keep
# these builds to a size a CI machine's disk holds (full debug information made
# the address-sanitizer build several gigabytes, copied into every test program).
if(LANTERNHOP_SANITIZE OR LANTERNHOP_TSAN)
  target_compile_options(lh_build_flags INTERFACE -g1)
endif()
if(LANTERNHOP_SANITIZE)
  target_compile_options(lh_build_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(lh_build_flags INTERFACE -fsanitize=address,undefined)
endif()
if(LANTERNHOP_TSAN)
  target_compile_options(lh_build_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(lh_build_flags INTERFACE -fsanitize=thread)
endif()

# lh_library(<name> DIRS <dir>... [DEPS <target>...])
# A static library made of every source in the listed folders (relative to the
# project root), so adding a file to a subsystem's folder needs no build edit.
function(lh_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC lh_build_flags ${ARG_DEPS})
endfunction()

# lh_test(<name> [DIRS <dir>...] [FILES <file>...] DEPS <target>...)
# One GoogleTest executable per group of test folders (or of single files),
# discovered by CTest.
function(lh_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;FILES;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS ARG_FILES)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/${file})
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE lh_build_flags ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  # Test sources are mostly assertion macros, which the optimiser and full
  # debug information make several times slower to compile while the tests
  # gain nothing from them; the engine code they call keeps its own flags.
  # Line tables stay, so sanitizer reports still name file and line.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O1 -g1>)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# lh_bench(<name> SOURCES <file>... DEPS <target>...)
function(lh_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE lh_build_flags ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
