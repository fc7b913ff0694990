# Warnings and sanitizers travel through interface targets: every library of ours links
# project_options, third-party code never sees them.
add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
# g++ 12 warns falsely (-Wrestrict) inside libstdc++'s string concatenation once it is inlined at
# -O2 and above (GCC bug 105329): every "literal" + std::string may trip it. Sanitizer runs still
# catch a real overlapping copy.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(project_options INTERFACE -Wno-restrict)
endif()
if(VOLTWORK_WERROR)
  target_compile_options(project_options INTERFACE -Werror)
endif()
target_include_directories(project_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

if(VOLTWORK_SANITIZE)
  target_compile_options(project_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

# A fuzzing build instruments all of our code for the fuzzer's coverage feedback, not only the
# targets' entry points; third-party code stays as it is. Test programs, which may share the
# build (scripts/ci-checks), get the sanitizers only: no fuzzer reads their coverage, and clang 14
# cannot emit that coverage for some of their coroutines ("Cannot represent a difference across
# sections").
if(VOLTWORK_FUZZ)
  target_compile_options(project_options INTERFACE
    $<$<NOT:$<BOOL:$<TARGET_PROPERTY:VOLTWORK_TEST_PROGRAM>>>:-fsanitize=fuzzer-no-link>
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

# One helper per subsystem test binary, so each folder's tests build and run on their own.
# Tests run in English whatever the machine's locale; the language tests choose theirs.
function(voltwork_test name)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES VOLTWORK_TEST_PROGRAM ON)
  target_link_libraries(${name} PRIVATE project_options GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "VOLTWORK_TEST=1;LC_ALL=C.UTF-8;LANGUAGE=")
endfunction()
