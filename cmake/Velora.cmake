# Sources that cannot share a unity translation unit with their neighbours: names of their own
# that would clash or overload each other's.
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/UnitySkip.txt VELORA_UNITY_SKIP)

function(velora_unity_skip)
  foreach(s ${ARGN})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${s})
    if(rel IN_LIST VELORA_UNITY_SKIP)
      set_source_files_properties(${s} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# A test program's own sources at -O0: they are nearly half of a clean build, and code generation
# is most of their compile (-O1 takes twice as long, -O2 three times). The libraries they test,
# the program and the benches stay -O2; a test program runs about a tenth slower, as the copies of
# inline functions it links are the test sources' own.
set(VELORA_TEST_OPTIMIZE $<$<CONFIG:Release>:-O0>)

# True in <out> when a line of one of the files (those that exist) matches <regex>.
function(_velora_any_file_holds out regex)
  foreach(f ${ARGN})
    if(EXISTS ${f})
      file(STRINGS ${f} m REGEX "${regex}" LIMIT_COUNT 1)
      if(m)
        set(${out} ON PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# _velora_test_program(<name> SOURCES files... LINK targets...)
# The test program test_<name> in build/tests. LINK names velora_testsupport where it belongs
# among the program's own libraries.
function(_velora_test_program name)
  cmake_parse_arguments(T "" "" "SOURCES;LINK" ${ARGN})
  add_executable(test_${name} ${T_SOURCES})
  target_link_libraries(test_${name} PRIVATE ${T_LINK} GTest::gtest Qt6::Test)
  target_compile_options(test_${name} PRIVATE ${VELORA_TEST_OPTIMIZE})
  set_target_properties(test_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endfunction()

# _velora_test_entry(<entry> <program> <labels> [SERVER])
# The ctest entry <entry> running test_<program>; <labels> may be "". SERVER runs it on server
# dossiers (tests/support/Engines.h): the program's cases of the server engine.
function(_velora_test_entry entry program labels)
  cmake_parse_arguments(E "SERVER" "" "" ${ARGN})
  add_test(NAME ${entry} COMMAND test_${program})
  if(labels)
    set_tests_properties(${entry} PROPERTIES LABELS "${labels}")
  endif()
  set(env "QT_QPA_PLATFORM=offscreen;VELORA_BIN_DIR=${VELORA_BIN_DIR}")
  if(E_SERVER)
    list(APPEND env VELORA_TEST_ENGINE=server)
  endif()
  # A program whose cases that need the published schemas were skipped exits 77 (tests/support/TestMain.cpp).
  set_tests_properties(${entry} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900 SKIP_RETURN_CODE 77)
endfunction()

# _velora_test(<name> <labels> SOURCES files... LINK targets...)
# The test program test_<name>, listed by ctest as <name>.
function(_velora_test name labels)
  _velora_test_program(${name} ${ARGN})
  _velora_test_entry(${name} ${name} "${labels}")
endfunction()

# _velora_unity_groups(<target> files...)
# The files in unity batches (test_0, test_1, ...), as many per batch as a batch build puts
# together, in the order given.
function(_velora_unity_groups target)
  set(size ${CMAKE_UNITY_BUILD_BATCH_SIZE})
  if(NOT size)
    set(size 8)
  endif()
  set(n 0)
  set(i 0)
  foreach(s ${ARGN})
    get_source_file_property(skip ${s} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    set_source_files_properties(${s} PROPERTIES UNITY_GROUP test_${n})
    math(EXPR i "${i} + 1")
    if(i EQUAL size)
      set(i 0)
      math(EXPR n "${n} + 1")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# velora_split_test(<name> <part> <filter> [<part> <filter>]...)
# Runs the cases a gtest <filter> names as the ctest entry <name>_<part>, beside <name> that runs
# the others: a program whose few long cases end a two-core run alone keeps both cores busy.
# Each entry has <name>'s labels and settings, and the long ones start first.
function(velora_split_test name)
  get_test_property(${name} LABELS labels)
  get_test_property(${name} ENVIRONMENT env)
  get_test_property(${name} TIMEOUT timeout)
  set(rest)
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args part filter)
    add_test(NAME ${name}_${part} COMMAND test_${name} --gtest_filter=${filter})
    set_tests_properties(${name}_${part} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${timeout} SKIP_RETURN_CODE 77 COST 1000)
    if(labels)
      set_tests_properties(${name}_${part} PROPERTIES LABELS "${labels}")
    endif()
    list(APPEND rest ${filter})
  endwhile()
  list(JOIN rest ":" rest)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${rest}")
endfunction()

# velora_module(<target> <folder> [DEPS targets...])
# A library of every .cpp directly in <folder>; its tests are <folder>/tests/*.cpp,
# and those needing a PostgreSQL server are <folder>/tests/pg/*.cpp.
# FROM <object library>: the library is that object library's objects (of the same sources).
function(velora_module target)
  cmake_parse_arguments(M "" "FROM" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(M_FROM)
    # The folder's sources as the object library M_FROM compiled them, once for every target
    # that links them.
    add_library(${target} STATIC $<TARGET_OBJECTS:${M_FROM}>)
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
    set(srcs)
  elseif(srcs)
    add_library(${target} STATIC ${srcs} ${hdrs})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${M_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
  endif()

  file(GLOB tsrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  file(GLOB psrcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/pg/*.cpp)
  velora_unity_skip(${srcs} ${tsrcs} ${psrcs})
  if(NOT tsrcs AND NOT psrcs)
    return()
  endif()
  # One program of both kinds of sources, run by ctest as <target> on file dossiers and as
  # <target>_pg on server dossiers: a source with VELORA_ON_BOTH_ENGINES() (tests/support/Engines.h)
  # is compiled once for both.
  _velora_test_program(${target} SOURCES ${tsrcs} ${psrcs} LINK ${target} velora_testsupport ${M_TEST_DEPS})
  # A server source beside the file source of its name: the two share the case bodies of a
  # header, which a batch of both compiles once.
  set(ordered)
  set(rest ${psrcs})
  foreach(t ${tsrcs})
    list(APPEND ordered ${t})
    get_filename_component(n ${t} NAME)
    set(p ${CMAKE_CURRENT_SOURCE_DIR}/tests/pg/${n})
    if(p IN_LIST rest)
      list(APPEND ordered ${p})
      list(REMOVE_ITEM rest ${p})
    endif()
  endforeach()
  _velora_unity_groups(test_${target} ${ordered} ${rest})
  file(GLOB thdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  _velora_any_file_holds(both "^VELORA_ON_BOTH_ENGINES\\(\\);" ${tsrcs} ${thdrs})
  if(tsrcs)
    _velora_test_entry(${target} ${target} "")
  endif()
  if(psrcs OR both)
    _velora_test_entry(${target}_pg ${target} postgres SERVER)
  endif()
endfunction()

# velora_schema_test(<name> SOURCES files... DEPS targets...)
# A test of the files the program hands to an outside receiver, checked with xmllint against
# the published schemas of VELORA_XSD_DIR (../shared/xsd); ctest lists it as <name> (label
# "schema") and, when a source lies in a pg/ folder, as <name>_pg on server dossiers (labels
# "schema" and "postgres"): one program, as a module's tests are.
function(velora_schema_test name)
  cmake_parse_arguments(S "" "" "SOURCES;DEPS" ${ARGN})
  _velora_test(${name} schema SOURCES ${S_SOURCES} LINK ${S_DEPS} velora_testsupport)
  set(server ${S_SOURCES})
  list(FILTER server INCLUDE REGEX "/pg/[^/]*$")
  if(server)
    _velora_test_entry(${name}_pg ${name} "schema;postgres" SERVER)
  endif()
endfunction()

# Precompiled headers: the Qt, test framework and standard headers nearly every source includes,
# parsed once per kind of target instead of once per translation unit (a third of a small unity
# batch's compile). Three donors, as a header made under other Qt defines is refused: tests
# (-O0, with gtest; not on QtTest, whose build-folder define differs per program and would refuse
# the header everywhere but in one folder), libraries and programs on Qt Widgets, and those on
# Qt Core alone. CMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds
# without them, which shows a source that leans on them for an include of its own.
set(VELORA_PCH_CORE <algorithm> <functional> <map> <memory> <optional> <vector>
    <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject>
    <QRegularExpression> <QSet> <QString> <QStringList> <QVariant> <QVector>)
set(VELORA_PCH_WIDGETS ${VELORA_PCH_CORE} <QAction> <QApplication> <QCheckBox> <QComboBox> <QFormLayout>
    <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit> <QMenuBar> <QPushButton>
    <QStatusBar> <QTableView> <QTableWidget> <QTimer> <QVBoxLayout>)

function(_velora_pch_donor name)
  cmake_parse_arguments(P "" "" "HEADERS;LINK;OPTIONS" ${ARGN})
  set(src ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "// The precompiled header's own translation unit.\n")
  add_library(${name} OBJECT ${src})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${P_LINK})
  target_compile_options(${name} PRIVATE ${P_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${P_HEADERS})
endfunction()

# True in <out> when <target> links Qt6::<module>, directly or through the libraries it links.
function(_velora_links out target module)
  get_property(seen GLOBAL PROPERTY _velora_links_${module}_${target} SET)
  if(seen)
    get_property(r GLOBAL PROPERTY _velora_links_${module}_${target})
    set(${out} ${r} PARENT_SCOPE)
    return()
  endif()
  set(r OFF)
  # Marked before the walk: static libraries may link each other in a circle.
  set_property(GLOBAL PROPERTY _velora_links_${module}_${target} OFF)
  get_target_property(type ${target} TYPE)
  set(libs)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND libs ${direct})
    endif()
  endif()
  get_target_property(iface ${target} INTERFACE_LINK_LIBRARIES)
  if(iface)
    list(APPEND libs ${iface})
  endif()
  foreach(l ${libs})
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
    if(l STREQUAL "Qt6::${module}")
      set(r ON)
    elseif(l MATCHES "^velora_" AND TARGET ${l})
      _velora_links(sub ${l} ${module})
      if(sub)
        set(r ON)
      endif()
    endif()
    if(r)
      break()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY _velora_links_${module}_${target} ${r})
  set(${out} ${r} PARENT_SCOPE)
endfunction()

function(_velora_targets out dir)
  get_property(t DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s ${subs})
    _velora_targets(st ${s})
    list(APPEND t ${st})
  endforeach()
  set(${out} ${t} PARENT_SCOPE)
endfunction()

# Called once the whole tree is read: every target that compiles sources takes its donor's header.
function(velora_precompiled_headers)
  _velora_pch_donor(velora_pch_test HEADERS ${VELORA_PCH_WIDGETS} <gtest/gtest.h>
                    LINK Qt6::Widgets Qt6::PrintSupport GTest::gtest OPTIONS ${VELORA_TEST_OPTIMIZE})
  _velora_pch_donor(velora_pch_widgets HEADERS ${VELORA_PCH_WIDGETS} LINK Qt6::Widgets Qt6::PrintSupport)
  _velora_pch_donor(velora_pch_core HEADERS ${VELORA_PCH_CORE} LINK Qt6::Core)
  _velora_targets(targets ${CMAKE_SOURCE_DIR})
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$" OR t MATCHES "^velora_pch_")
      continue()
    endif()
    _velora_links(widgets ${t} Widgets)
    _velora_links(core ${t} Core)
    _velora_links(test ${t} Test)
    # A target whose sources (and their headers) declare nothing for moc has no moc step: its
    # scan and its empty moc file cost a clean build a few seconds per target, most of them tests.
    get_target_property(srcs ${t} SOURCES)
    get_target_property(dir ${t} SOURCE_DIR)
    set(files)
    foreach(s ${srcs})
      if(s MATCHES "\\.(h|cpp)$" AND NOT s MATCHES "^\\$<")
        # Resolved by hand: asking for the LOCATION of a relative source from here would add it
        # to the target as a source of this folder.
        get_filename_component(path ${s} ABSOLUTE BASE_DIR ${dir})
        string(REGEX REPLACE "\\.cpp$" ".h" header "${path}")
        list(APPEND files ${path} ${header})
      endif()
    endforeach()
    _velora_any_file_holds(mocced "Q_OBJECT|Q_GADGET|Q_NAMESPACE" ${files})
    if(NOT mocced)
      set_target_properties(${t} PROPERTIES AUTOMOC OFF)
    endif()
    if(t MATCHES "^test_" AND test AND widgets)
      target_precompile_headers(${t} REUSE_FROM velora_pch_test)
    elseif(widgets AND NOT test)
      target_precompile_headers(${t} REUSE_FROM velora_pch_widgets)
    elseif(core AND NOT test)
      target_precompile_headers(${t} REUSE_FROM velora_pch_core)
    endif()
  endforeach()
endfunction()
