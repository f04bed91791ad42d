# Shared build settings: one place for warnings and sanitizers, so every target
# (engine libraries, tests, benchmarks, tools) is compiled the same way.

# lh_build_options holds the compile and link options alone; lh_build_flags
# adds the project root as the include root, from which every include is
# written ("engine/Files/...", "game/..."). The engine's core takes the options
# with an include root of its own (lh_library's ROOT), which holds only the
# folders it may include from.
add_library(lh_build_options INTERFACE)
add_library(lh_build_flags INTERFACE)
target_link_libraries(lh_build_flags INTERFACE lh_build_options)
target_compile_options(lh_build_options INTERFACE -Wall -Wextra)
# CI builds with every warning an error, so none can creep in unnoticed.
option(LANTERNHOP_WERROR "Treat compiler warnings as errors" OFF)
if(LANTERNHOP_WERROR)
  target_compile_options(lh_build_options INTERFACE -Werror)
endif()
target_include_directories(lh_build_flags INTERFACE ${PROJECT_SOURCE_DIR})

if(LANTERNHOP_SANITIZE AND LANTERNHOP_TSAN)
  message(FATAL_ERROR "LANTERNHOP_SANITIZE and LANTERNHOP_TSAN cannot be combined")
endif()
# Sanitizer reports need file and line, not variables: line tables alone keep
# these builds to a size a CI machine's disk holds (full debug information made
# the address-sanitizer build several gigabytes, copied into every test program).
# A target whose LH_UNINSTRUMENTED property is set (the benchmarks, which a
# sanitizer build only compiles) gets neither the line tables nor the
# sanitizers' instrumentation; it still links their run-time.
if(LANTERNHOP_SANITIZE OR LANTERNHOP_TSAN)
  target_compile_options(lh_build_options INTERFACE $<IF:$<BOOL:$<TARGET_PROPERTY:LH_UNINSTRUMENTED>>,-g0,-g1>)
  # These builds exist for the sanitizers' checks, not for speed. The
  # optimiser's passes over code carrying UndefinedBehaviorSanitizer's checks
  # cost more than the rest of a compile: an engine batch took 26 CPU seconds
  # at -O1 and 11 unoptimised, and the whole suite needs about 40% more
  # processor time unoptimised, far less than the build saves. The fuzz
  # targets run two to five times fewer inputs a second that way, so a build
  # made for fuzzing alone (scripts/fuzz.sh in a folder of its own) turns
  # LANTERNHOP_SANITIZE_OPTIMISE on. ThreadSanitizer builds stay at -O1: they
  # are CI's GCC build, and GCC's flow-based warnings need the optimiser.
  # Either way a target whose LH_UNOPTIMISED property is set (test sources,
  # the tools that only make test data) is compiled at -O0.
  option(LANTERNHOP_SANITIZE_OPTIMISE "Optimise (-O1) the address-sanitizer build" OFF)
  if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$")
    if(LANTERNHOP_TSAN OR LANTERNHOP_SANITIZE_OPTIMISE)
      target_compile_options(lh_build_options INTERFACE $<IF:$<BOOL:$<TARGET_PROPERTY:LH_UNOPTIMISED>>,-O0,-O1>)
    else()
      target_compile_options(lh_build_options INTERFACE -O0)
    endif()
  endif()
endif()
# LLVM's linker (Debian's lld, installed by scripts/setup.sh) links the big
# test programs in about half the processor time of the default one; without
# it the default stays.
find_program(LANTERNHOP_LLD ld.lld)
mark_as_advanced(LANTERNHOP_LLD)
if(LANTERNHOP_LLD)
  target_link_options(lh_build_options INTERFACE -fuse-ld=lld)
endif()
set(lh_instrumented $<NOT:$<BOOL:$<TARGET_PROPERTY:LH_UNINSTRUMENTED>>>)
# A target whose LH_ADDRESS_ONLY property is set (the test sources) carries
# AddressSanitizer's checks but not UndefinedBehaviorSanitizer's. Those are
# there for the engine and game code the tests run, which keeps them; in the
# tests' assertion code they were a third of a batch's compile time (14.5
# CPU seconds with both, 9.3 with AddressSanitizer alone). A header function
# that a test program and an engine library both compile may run as the
# program's copy, unchecked for undefined behaviour, when the engine calls it.
set(lh_undefined_checked $<AND:${lh_instrumented},$<NOT:$<BOOL:$<TARGET_PROPERTY:LH_ADDRESS_ONLY>>>>)
if(LANTERNHOP_SANITIZE)
  target_compile_options(lh_build_options INTERFACE
    "$<${lh_instrumented}:-fsanitize=address;-fno-omit-frame-pointer>"
    "$<${lh_undefined_checked}:-fsanitize=undefined;-fno-sanitize-recover=undefined>")
  target_link_options(lh_build_options INTERFACE -fsanitize=address,undefined)
endif()
if(LANTERNHOP_TSAN)
  target_compile_options(lh_build_options INTERFACE "$<${lh_instrumented}:-fsanitize=thread;-fno-omit-frame-pointer>")
  target_link_options(lh_build_options INTERFACE -fsanitize=thread)
endif()

# Unity builds: most of a source's compile time is the front end parsing the
# standard library, GoogleTest and the engine headers it includes, so the
# sources of one folder in one target are compiled a batch at a time, each
# batch one translation unit that includes them. Batches follow the folder and
# the sorted file names, so adding or changing a file recompiles only the
# batches of its own folder. The batch files include their sources by the
# path below the project root, not an absolute one, so ccache shares their
# objects between checkouts in different places.
#
# Files of one batch share a translation unit: two files of one folder may not
# both define the same name at namespace scope, even inside an anonymous
# namespace or as `static`, and a file's macros and using-directives reach
# the files after it. Rename the clashing name (preferred), or set
# SKIP_UNITY_BUILD_INCLUSION on a file that must stay on its own. A source
# with its own COMPILE_OPTIONS, COMPILE_DEFINITIONS, COMPILE_FLAGS or
# INCLUDE_DIRECTORIES is compiled on its own as well. -DLANTERNHOP_UNITY=OFF
# compiles every source on its own (to check a file builds by itself).
option(LANTERNHOP_UNITY "Compile the sources of each folder of a target in batches" ON)
set(LANTERNHOP_UNITY_BATCH 8 CACHE STRING "Most sources in one unity batch")

# A fuzz build gives libFuzzer's coverage only to the engine sources that
# tests/fuzz/engine_coverage.txt names (tests/fuzz/CMakeLists.txt), and the
# compiler applies that list to a whole translation unit: those sources are
# batched apart from the rest of their folder, in batches named fuzzed_*, so
# that no batch mixes them. The list's globs become regular expressions over
# the path below the project root.
set(lh_fuzz_covered)
if(LANTERNHOP_FUZZ)
  set(lh_fuzz_coverage_list ${PROJECT_SOURCE_DIR}/tests/fuzz/engine_coverage.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${lh_fuzz_coverage_list})
  file(STRINGS ${lh_fuzz_coverage_list} lh_fuzz_lines REGEX "^src:\\*/engine/")
  foreach(lh_fuzz_line IN LISTS lh_fuzz_lines)
    string(REGEX REPLACE "^src:\\*/" "" lh_fuzz_pattern "${lh_fuzz_line}")
    string(REPLACE "." "\\." lh_fuzz_pattern "${lh_fuzz_pattern}")
    string(REPLACE "*" ".*" lh_fuzz_pattern "${lh_fuzz_pattern}")
    list(APPEND lh_fuzz_covered "^${lh_fuzz_pattern}$")
  endforeach()
endif()

# The unoptimised address-sanitizer build compiles the engine code that every
# game test spends its time in at -O1 (still instrumented): the interpreter's
# calls, values, variables and objects, instances, the runner's loop, sprite
# masks, drawing and rooms, and the game's kit. A profile of a recorded run
# found nearly a third of its processor time in these folders' own
# functions, unoptimised; -O1 makes their batches about 125 CPU seconds
# dearer to compile (51 s to 177 s), and six of the costliest game suites
# took 241 CPU seconds instead of 428 (this and the link order below). The
# game's own sources stay at -O0 but for a few (below): at -O1 they compile
# four to five times slower, and their time is spread over hundreds of
# objects; what they spend in the header functions they call is taken by
# one source of optimised copies of those (cmake/game_inline_copies.cpp).
# The list holds regular expressions over the path below the project root;
# the files of one folder are still compiled in batches, apart from the
# folder's other files.
#
# The data-file builder's font page renderer is on the list too: it looks up
# every pair of a font's glyphs in the font's kerning table, a standard map
# that unoptimised spends most of the builder's time in (half of a data.win
# build's 8 CPU seconds, and the build makes four such files before a test
# runs, the game data's test two more).
set(lh_hot_sources)
if(LANTERNHOP_SANITIZE AND NOT LANTERNHOP_SANITIZE_OPTIMISE)
  set(lh_hot_sources
    "^engine/Files/Code/(Compiled|Value|Object|Collector|Registry)/[^/]*$"
    "^engine/Files/(Variable|Object|Run|Graphics|Graphics_API|Sprite|Buffer|Room)/[^/]*$"
    "^game/kit/[^/]*$"
    "^cmake/game_inline_copies[.]cpp$"
    "^tools/datafile/FontPageRenderer[.]cpp$")
  # Of the game's own sources, the few that the game's tests spend most of
  # their time in are compiled at -O1 too, each on its own: the update
  # lists, actors, signals and collisions of every level, the manager's
  # step, the text library's elements, pages and font bakes (every boot),
  # its models and the generator steps that build them (the heads-up
  # display's timer is a new text every frame, so every playing frame
  # builds a model), the water, the wrecking balls, the breakable blocks
  # and the rails. They were picked from profiles of recorded runs and of a
  # short game suite, where their own functions held about a sixth of the
  # processor time.
  # Each file leaves its folder's batches, which are still cut as though it
  # were in them, so no two other files come to share a batch (a folder's
  # files may clash there: their using-directives reach the files after
  # them). Compiled so, the first 22 files cost about 3 CPU minutes more
  # than in their batches; the fishpig fight's playbacks took 189 CPU
  # seconds in place of 246, the w0_l3_00 and blocks runs' 54 in place of
  # 67, the game manager's and save file's suites 73 in place of 78. The
  # model and generator files add about 70 CPU seconds; six of the longest
  # recorded runs (the Brimble and fishpig fights, the race, the lost race,
  # Shrewy's and the gator's fights) took 774 CPU seconds in place of 866.
  set(lh_hot_alone_sources
    "^game/core/(ROOT_UPDATEABLE|ACTOR|Signals|ActorCollision|QV_Step|UpdateComponents|HitboxKit)[.]cpp$"
    "^game/level/(obj_water_node|WaterGeometry|WaterSdfPass)[.]cpp$"
    "^game/level/(movers/obj_wrecking_ball|destructibles/obj_destructible_multiblock|rails/obj_rail)[.]cpp$"
    "^game/dozadovi/(__dozadovi_class_element|__dozadovi_class_page|__dozadovi_tick|__dozadovi_font_add_all_from_bundle|dozadovi_font_bake_shader)[.]cpp$"
    "^game/dozadovi/(generator/__dozadovi_gen_2_parser|elements/ElementDraw|elements/ElementUniforms)[.]cpp$"
    "^game/dozadovi/(__dozadovi_class_model|elements/ElementModel)[.]cpp$"
    "^game/dozadovi/generator/__dozadovi_gen_([14-9]|10)_[a-z_]+[.]cpp$"
    "^game/dozadovi/generator/__dozadovi_gen_2_parser_tags[.]cpp$"
    "^game/ui/(obj_shapes|widgets/obj_ui_control)[.]cpp$"
    # Every collection walks each data structure holding collected values
    # cell by cell; the text library's generator grids, grown by a text of
    # many glyphs, hold millions, which unoptimised took most of the markup
    # fuzz target's time.
    "^engine/Files/Support/Support_Data_Structures/DS_GCProxy[.]cpp$")
endif()
# Sets <source>'s options when its path below the project root is on the
# list above: -O1, and its own parse of the headers (a precompiled header
# made at another level cannot be read).
function(lh_hot_options source relative)
  foreach(pattern IN LISTS lh_hot_sources lh_hot_alone_sources)
    if(relative MATCHES "${pattern}")
      set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS -O1 SKIP_PRECOMPILE_HEADERS ON)
      break()
    endif()
  endforeach()
endfunction()

# Replaces <target>'s C++ sources by batch files. Runs at the end of the
# folder that made the target, after every source property is set there.
function(lh_unity_finish target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(kept)
  set(keys)
  set(hot)
  set(left_out)
  foreach(source IN LISTS sources)
    set(alone OFF)
    if(NOT source MATCHES "\\.cpp$")
      set(alone ON)
    endif()
    foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value ${source} ${property})
      if(value)
        set(alone ON)
      endif()
    endforeach()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE absolute)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${absolute}" NORMALIZE inside)
    if(alone OR NOT inside)
      list(APPEND kept ${source})
      continue()
    endif()
    cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
    cmake_path(GET relative PARENT_PATH folder)
    # A hot source compiled on its own still counts in its folder's
    # batches, which leave it out: the other files keep their batch.
    foreach(pattern IN LISTS lh_hot_alone_sources)
      if(relative MATCHES "${pattern}")
        set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS -O1 SKIP_PRECOMPILE_HEADERS ON)
        list(APPEND kept ${source})
        list(APPEND hot ${source})
        list(APPEND left_out ${relative})
        break()
      endif()
    endforeach()
    set(group "")
    foreach(pattern IN LISTS lh_fuzz_covered)
      if(relative MATCHES "${pattern}")
        set(group fuzzed_)
        break()
      endif()
    endforeach()
    foreach(pattern IN LISTS lh_hot_sources)
      if(relative MATCHES "${pattern}")
        string(APPEND group hot_)
        break()
      endif()
    endforeach()
    string(MAKE_C_IDENTIFIER "${group}${folder}" key)
    if(NOT DEFINED files_${key})
      list(APPEND keys ${key})
      set(files_${key})
    endif()
    list(APPEND files_${key} ${relative})
  endforeach()

  foreach(key IN LISTS keys)
    set(files ${files_${key}})
    list(SORT files)
    list(LENGTH files count)
    if(count EQUAL 1)
      if(files IN_LIST left_out)
        continue()
      endif()
      list(APPEND kept ${PROJECT_SOURCE_DIR}/${files})
      lh_hot_options(${PROJECT_SOURCE_DIR}/${files} ${files})
      get_source_file_property(options ${PROJECT_SOURCE_DIR}/${files} COMPILE_OPTIONS)
      if(options)
        list(APPEND hot ${PROJECT_SOURCE_DIR}/${files})
      endif()
      continue()
    endif()
    # Batches of nearly equal size, none larger than the limit.
    math(EXPR batches "(${count} + ${LANTERNHOP_UNITY_BATCH} - 1) / ${LANTERNHOP_UNITY_BATCH}")
    set(index 0)
    foreach(file IN LISTS files)
      math(EXPR batch "${index} * ${batches} / ${count}")
      if(NOT file IN_LIST left_out)
        string(APPEND content_${batch} "#include \"${file}\"\n")
      endif()
      math(EXPR index "${index} + 1")
    endforeach()
    math(EXPR last "${batches} - 1")
    foreach(batch RANGE ${last})
      if(NOT content_${batch})
        continue()
      endif()
      set(output ${binary_dir}/unity/${target}/${key}_${batch}.cpp)
      file(CONFIGURE OUTPUT ${output} CONTENT "${content_${batch}}")
      list(APPEND kept ${output})
      if(key MATCHES "^(fuzzed_)?hot_")
        set_source_files_properties(${output} PROPERTIES COMPILE_OPTIONS -O1 SKIP_PRECOMPILE_HEADERS ON)
        list(APPEND hot ${output})
      endif()
      unset(content_${batch})
    endforeach()
  endforeach()
  # A batch left over from a folder that had more files would still be read
  # by scripts/unity_clashes.py.
  file(GLOB stale ${binary_dir}/unity/${target}/*.cpp)
  foreach(file IN LISTS stale)
    if(NOT file IN_LIST kept)
      file(REMOVE ${file})
    endif()
  endforeach()
  # The hot batches link first. A function defined in a header that the
  # optimiser did not inline is compiled into every batch that calls it, and
  # the linker keeps the first copy it meets for all of them: so the
  # optimised one, which the unoptimised batches then call as well.
  if(hot)
    list(REMOVE_ITEM kept ${hot})
    list(PREPEND kept ${hot})
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept})
endfunction()

# GCC warns when a type with external linkage uses one from an anonymous
# namespace outside the main file, which in a batch is every source; its
# purpose is headers, and a batch is no header.
if(LANTERNHOP_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(lh_build_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()

function(lh_unity target)
  if(LANTERNHOP_UNITY)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL lh_unity_finish [[${target}]])")
  endif()
endfunction()

# Shared libraries: each of the hundred-odd test, benchmark and fuzz programs
# otherwise links its own copy of most of the engine and the whole game. In
# the address-sanitizer build that was 130 MB and four CPU seconds a link; with
# full debug information (RelWithDebInfo, scripts/test.sh's build) a game test
# program was about 540 MB and the build folder outgrew 60 GB (shared: 5.0 GB
# with the whole suite run). Less or split debug information would not have
# been enough: without any, the static programs still hold some 70 MB of code
# each, 11 GB together. A Release build (scripts/run.sh's game, the
# benchmarks' measurements) stays static by default: its calls into the
# libraries need no indirection. So does the ThreadSanitizer build, which
# carries line tables only and builds a few programs.
if(LANTERNHOP_SANITIZE OR (NOT LANTERNHOP_TSAN AND CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Debug)$"))
  set(lh_shared_default ON)
else()
  set(lh_shared_default OFF)
endif()
option(LANTERNHOP_SHARED_LIBS "Link the engine, host and game libraries as shared objects" ${lh_shared_default})

# lh_library(<name> DIRS <dir>... [SOURCES <file>...] [DEPS <target>...] [ROOT <dir>])
# A library (static or shared, above) made of every source in the listed
# folders (relative to the project root), so adding a file to a subsystem's
# folder needs no build edit, and of the sources listed besides (generated
# ones, a folder's chosen files). Given ROOT, its sources are compiled with
# that folder as their include root in place of the project root (which the
# targets that link the library still get), so they can include only what it
# holds; its DEPS should then pass no include root of their own
# ($<LINK_ONLY:...> links a library without its include folders).
function(lh_library name)
  cmake_parse_arguments(ARG "" "ROOT" "DIRS;SOURCES;DEPS" ${ARGN})
  set(sources ${ARG_SOURCES})
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  # (With batches, lh_unity_finish gives the hot sources their options.)
  if(NOT LANTERNHOP_UNITY)
    foreach(source IN LISTS sources)
      cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
      lh_hot_options(${source} ${relative})
    endforeach()
  endif()
  # LANTERNHOP_SHARED_LIBS (above) links each library as a shared object.
  # Functions bind within their own library, so calls inside it need no symbol
  # lookups at start-up; data stays shared with the programs.
  if(LANTERNHOP_SHARED_LIBS)
    add_library(${name} SHARED ${sources})
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
  else()
    add_library(${name} STATIC ${sources})
  endif()
  if(ARG_ROOT)
    target_link_libraries(${name} PUBLIC lh_build_options ${ARG_DEPS})
    target_include_directories(${name} PRIVATE ${ARG_ROOT} INTERFACE ${PROJECT_SOURCE_DIR})
  else()
    target_link_libraries(${name} PUBLIC lh_build_flags ${ARG_DEPS})
  endif()
  lh_unity(${name})
endfunction()

# Precompiled headers: parsing the standard library (and, in tests,
# GoogleTest) was a third of a test batch's compile time and a sixth of an
# engine batch's. The headers hold only what no source changes by defining a
# macro first; each source still includes what it uses.
option(LANTERNHOP_PCH "Precompiled headers for the engine core, the game and the test programs" ON)

# lh_precompile(<target> <header>): <target>'s sources read <header> precompiled.
function(lh_precompile target header)
  # (CMake adds -Winvalid-pch, so with warnings as errors a header the
  # compiler cannot use fails the build rather than being parsed in full.)
  target_precompile_headers(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${header}>)
  # clang stamps a precompiled header with its build time, which would make
  # every compile that reads it new to ccache.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()

# The compile flags of test sources, shared by the test programs and the
# target that owns their precompiled header.
function(lh_test_compile_flags target)
  target_link_libraries(${target} PRIVATE lh_build_flags GTest::gtest)
  # Test sources are mostly assertion macros, which the optimiser and full
  # debug information make several times slower to compile while the tests
  # gain nothing from them; the engine code they call keeps its own flags.
  # Line tables stay, so sanitizer reports still name file and line.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-O1 -g1>)
  # Under the sanitizers the test sources are not optimised at all: their
  # instrumented assertion code compiles in half the time at -O0 and the tests
  # spend their time in the engine, which keeps its own level.
  set_target_properties(${target} PROPERTIES LH_UNOPTIMISED ON LH_ADDRESS_ONLY ON)
endfunction()

# lh_test_shared(<target> <file> [DEPS <target>...])
# A support source that many test programs list or find in their folders (a
# fixture, the data a library's tests share) compiles once, into an object
# library: lh_test links that in place of compiling the source again for every
# program, which had been a quarter of the test programs' build. The source
# gets its own definitions on <target>; they must be those every program that
# uses it would have given it.
function(lh_test_shared target file)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(source ${PROJECT_SOURCE_DIR}/${file})
  add_library(${target} OBJECT ${source})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  target_include_directories(${target} PRIVATE ${LANTERNHOP_GENERATED})
  lh_test_compile_flags(${target})
  lh_test_reuse_precompiled(${target})
  set_property(GLOBAL APPEND PROPERTY LH_TEST_SHARED_SOURCES ${source})
  set_property(GLOBAL PROPERTY LH_TEST_SHARED_TARGET_${source} ${target})
endfunction()

# The one precompiled header of the test sources, built with the same flags by
# lh_test_precompiled (a program's own definitions, such as the paths of its
# peers, do not reach the header).
function(lh_test_reuse_precompiled target)
  if(LANTERNHOP_PCH)
    if(NOT TARGET lh_test_precompiled)
      add_library(lh_test_precompiled OBJECT ${PROJECT_SOURCE_DIR}/tests/support/precompiled.cpp)
      lh_test_compile_flags(lh_test_precompiled)
      lh_precompile(lh_test_precompiled ${PROJECT_SOURCE_DIR}/tests/support/TestPrecompiled.h)
    endif()
    target_precompile_headers(${target} REUSE_FROM lh_test_precompiled)
  endif()
endfunction()

# lh_test(<name> [DIRS <dir>...] [FILES <file>...] DEPS <target>...)
# One GoogleTest executable per group of test folders (or of single files);
# CTest runs each of its suites as one test.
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
  if(LANTERNHOP_SANITIZE)
    if(NOT TARGET lh_shared_sanitizer_defaults)
      lh_test_shared(lh_shared_sanitizer_defaults tests/support/sanitizer_defaults.cpp)
    endif()
    list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/sanitizer_defaults.cpp)
  endif()
  # Shared support sources come compiled from their object libraries.
  set(shared_targets)
  get_property(shared_sources GLOBAL PROPERTY LH_TEST_SHARED_SOURCES)
  foreach(shared IN LISTS shared_sources)
    if(shared IN_LIST sources)
      list(REMOVE_ITEM sources ${shared})
      get_property(shared_target GLOBAL PROPERTY LH_TEST_SHARED_TARGET_${shared})
      list(APPEND shared_targets ${shared_target})
    endif()
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${shared_targets} ${ARG_DEPS} GTest::gtest_main)
  lh_test_compile_flags(${name})
  lh_unity(${name})
  lh_test_reuse_precompiled(${name})
  # Each suite runs in a process of its own, and a position-independent test
  # program spends about half of a short suite's start-up applying a million
  # relocations to itself. A fixed-address program has none (in the
  # address-sanitizer build the engine's shared libraries still relocate
  # themselves, which the links they spare outweigh). ThreadSanitizer needs the
  # position-independent form, so its programs keep it.
  if(NOT LANTERNHOP_TSAN)
    target_link_options(${name} PRIVATE -no-pie)
  endif()
  # One CTest test per suite, not per test: under the sanitizers a process's
  # start-up and the leak checker's exit scan cost about 0.2 CPU seconds, more
  # than most tests. After each link the program lists its suites into a file
  # CTest includes (cmake/lh_suite_tests.cmake); until it is built, a test
  # named <program>_NOT_BUILT stands for them and fails.
  # No test plays through the machine's own sound server: loading its client
  # libraries is slow, may block, and their unloading has crashed the leak
  # checker's exit scan. Tests that need another SDL driver set their own.
  # Mesa's software rasteriser draws on the calling thread alone: CTest runs
  # as many programs as there are cores, and with a worker thread per core in
  # each, a game test spent a quarter of its processor time handing small
  # draws between threads.
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DOUTPUT=${suites_file}
            -DWORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -DTIMEOUT=300
            "-DLONG_SUITES=$<JOIN:$<TARGET_PROPERTY:${name},LH_LONG_SUITES>,,>" -DLONG_TIMEOUT=900
            "-DSUITE_PROCESSES=$<JOIN:$<TARGET_PROPERTY:${name},LH_SUITE_PROCESSES>,,>"
            -DENVIRONMENT=SDL_AUDIODRIVER=dummy,LP_NUM_THREADS=0 -P ${PROJECT_SOURCE_DIR}/cmake/lh_suite_tests.cmake
    BYPRODUCTS ${suites_file} VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(CONFIGURE OUTPUT ${include_file} CONTENT [=[
if(EXISTS "@suites_file@")
  include("@suites_file@")
else()
  add_test(@name@_NOT_BUILT @name@_NOT_BUILT)
endif()
]=] @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# lh_bench(<name> SOURCES <file>... DEPS <target>...)
function(lh_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE lh_build_flags ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  # Benchmarks measure optimised builds (a Release build folder); in a
  # sanitizer build they are only compiled and linked, to show they still
  # build, so their own sources get neither optimisation nor instrumentation.
  set_target_properties(${name} PROPERTIES LH_UNOPTIMISED ON LH_UNINSTRUMENTED ON)
  # Compiled so, a benchmark source is nearly all parsing: 91 of them took
  # about 150 CPU seconds of the address-sanitizer build, which one shared
  # precompiled header of the standard library, Google Benchmark and the
  # engine's core headers cuts by about half.
  if(LANTERNHOP_PCH)
    if(NOT TARGET lh_bench_precompiled)
      add_library(lh_bench_precompiled OBJECT ${PROJECT_SOURCE_DIR}/bench/precompiled.cpp)
      target_link_libraries(lh_bench_precompiled PRIVATE lh_build_flags benchmark::benchmark)
      # The header is compiled with the options the benchmark sources get.
      set_target_properties(lh_bench_precompiled PROPERTIES LH_UNOPTIMISED ON LH_UNINSTRUMENTED ON)
      lh_precompile(lh_bench_precompiled ${PROJECT_SOURCE_DIR}/bench/BenchPrecompiled.h)
    endif()
    target_precompile_headers(${name} REUSE_FROM lh_bench_precompiled)
  endif()
endfunction()
