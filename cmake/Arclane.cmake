# Helpers that give every folder of src/ one library and every folder of tests/ one test program.

# arclane_library(<name> [DEPS <targets>...] [PUBLIC_LIBS <libs>...])
# Builds every .cpp of the calling folder into <name>; headers are included as "engine/core/X.h".
function(arclane_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
    target_compile_options(${name} PRIVATE ${ARCLANE_WARNINGS})
  else()
    add_library(${name} INTERFACE ${headers})
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PUBLIC_LIBS})
  endif()
endfunction()

# arclane_test(<name> [DEPS <targets>...])
# Builds every .cpp of the calling folder into one GoogleTest program registered with CTest; its tests
# carry the program's name as a label (ctest -L <name>).
function(arclane_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${sources})
  # Test files of one program share most of their headers and the test framework's templates: compiled
  # a few to a unit, each is parsed and instantiated once per unit instead of once per file.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${ARCLANE_UNITY_TESTS} UNITY_BUILD_BATCH_SIZE 6)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock test_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_options(${name} PRIVATE ${ARCLANE_WARNINGS})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    PROPERTIES ENVIRONMENT "ARCLANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}" LABELS ${name}
    DISCOVERY_TIMEOUT 60)
endfunction()

# arclane_bench(<name> SOURCES <files>... [DEPS <targets>...])
function(arclane_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_options(${name} PRIVATE ${ARCLANE_WARNINGS})
  # The sample content is found from any working folder (`make bench` runs them from the source root).
  target_compile_definitions(${name} PRIVATE ARCLANE_BENCH_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
