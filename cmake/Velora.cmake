# Sources that cannot share a unity translation unit with their neighbours: names of their own
# that would clash or overload each other's.
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/UnitySkip.txt VELORA_UNITY_SKIP)

function(velora_unity_skip)
  foreach(s ${ARGN})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${s})
    # A server twin (tests/pg/X.cpp including ../X.cpp) clashes where its source does.
    string(REPLACE "/tests/pg/" "/tests/" twin "${rel}")
    if(rel IN_LIST VELORA_UNITY_SKIP OR twin IN_LIST VELORA_UNITY_SKIP)
      set_source_files_properties(${s} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# _velora_test(<name> <labels> SOURCES files... LINK targets...)
# The test program test_<name> in build/tests, listed by ctest as <name>; <labels> may be "".
# LINK names velora_testsupport where it belongs among the program's own libraries.
function(_velora_test name labels)
  cmake_parse_arguments(T "" "" "SOURCES;LINK" ${ARGN})
  add_executable(test_${name} ${T_SOURCES})
  target_link_libraries(test_${name} PRIVATE ${T_LINK} GTest::gtest Qt6::Test)
  set_target_properties(test_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND test_${name})
  if(labels)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  endif()
  # A program whose cases that need the published schemas were skipped exits 77 (tests/support/TestMain.cpp).
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELORA_BIN_DIR=${VELORA_BIN_DIR}" TIMEOUT 900
                       SKIP_RETURN_CODE 77)
endfunction()

# velora_module(<target> <folder> [DEPS targets...])
# A library of every .cpp directly in <folder>; its tests are <folder>/tests/*.cpp,
# and those needing a PostgreSQL server are <folder>/tests/pg/*.cpp.
function(velora_module target)
  cmake_parse_arguments(M "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(srcs)
    add_library(${target} STATIC ${srcs} ${hdrs})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()

  file(GLOB tsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tsrcs)
    _velora_test(${target} "" SOURCES ${tsrcs} LINK ${target} velora_testsupport ${M_TEST_DEPS})
  endif()
  file(GLOB psrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/pg/*.cpp)
  velora_unity_skip(${srcs} ${tsrcs} ${psrcs})
  if(psrcs)
    _velora_test(${target}_pg postgres SOURCES ${psrcs} LINK ${target} velora_testsupport ${M_TEST_DEPS})
    # A test source shared by both engines (tests/pg/X.cpp including ../X.cpp) runs on a server dossier here.
    target_compile_definitions(test_${target}_pg PRIVATE VELORA_SERVER_DOSSIER)
  endif()
endfunction()

# velora_schema_test(<name> SOURCES files... DEPS targets... [POSTGRES])
# A test of the files the program hands to an outside receiver, checked with xmllint against
# the published schemas of VELORA_XSD_DIR (../shared/xsd); ctest lists it as <name> (label
# "schema", and "postgres" when it needs the server).
function(velora_schema_test name)
  cmake_parse_arguments(S "POSTGRES" "" "SOURCES;DEPS" ${ARGN})
  set(labels schema)
  if(S_POSTGRES)
    list(APPEND labels postgres)
  endif()
  _velora_test(${name} "${labels}" SOURCES ${S_SOURCES} LINK ${S_DEPS} velora_testsupport)
endfunction()
