# lx_platform_module(NAME [DEPS mod...] [LIBS lib...])
# One shared library per host module the platform layer stands in for,
# built from every .cpp under platform/NAME.
function(lx_platform_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/testing/")
  set(target lxplat_${name})
  if(srcs)
    add_library(${target} SHARED ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/platform)
    set(deps)
    foreach(d ${ARG_DEPS})
      list(APPEND deps lxplat_${d})
    endforeach()
    target_link_libraries(${target} PUBLIC ${deps} ${ARG_LIBS} Threads::Threads)
    # The platform builds warning-free with the project's flags.
    target_compile_options(${target} PRIVATE -Werror)
    # Modules register their classes when they load: keep them linked even
    # where no symbol of theirs is referenced.
    target_link_options(${target} INTERFACE "LINKER:--no-as-needed")
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/platform)
    set(deps)
    foreach(d ${ARG_DEPS})
      list(APPEND deps lxplat_${d})
    endforeach()
    target_link_libraries(${target} INTERFACE ${deps} ${ARG_LIBS})
  endif()
  set_property(GLOBAL APPEND PROPERTY LX_PLATFORM_MODULES ${target})
endfunction()

# lx_local_standard_templates(TARGET...): the programs and shared libraries
# among TARGETs export none of their instantiations of the standard
# library's templates (cmake/LocalStandardTemplates.map says why).
function(lx_local_standard_templates)
  set(map ${PROJECT_SOURCE_DIR}/cmake/LocalStandardTemplates.map)
  set(targets ${ARGN})
  list(REMOVE_DUPLICATES targets)
  foreach(target ${targets})
    if(TARGET ${target})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
      endif()
    endif()
  endforeach()
endfunction()

# Leaks of third-party libraries the project cannot free: compiled into every
# test program and the host, so every run reads them.
set(LX_LSAN_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/tests/lsan.supp)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LX_LSAN_SUPPRESSIONS})
file(READ ${LX_LSAN_SUPPRESSIONS} LX_LSAN_TEXT)
set(LX_LSAN_SOURCE ${CMAKE_BINARY_DIR}/generated/LsanSuppressions.cpp)
configure_file(${PROJECT_SOURCE_DIR}/cmake/LsanSuppressions.cpp.in ${LX_LSAN_SOURCE} @ONLY)

# lx_test(NAME DIR [LIBS lib...] [SPLIT PATTERN ENTRY...] [SHARDS N]): one
# GoogleTest program from every *Test.cpp under DIR, registered with CTest as
# one shuffled process (the seed is in its output), so the program passes
# whole in any order. SPLIT runs the tests PATTERN/ENTRY each as an entry of
# its own beside the rest (long runs that would hold the whole program up);
# SHARDS runs the program as N shuffled processes, each a share of its tests.
function(lx_test name dir)
  # SPLIT / SPLIT_MORE PATTERN ENTRY...: PATTERN/ENTRY runs as entry
  # NAME.ENTRY of its own; the rest of the program runs without PATTERN.
  cmake_parse_arguments(ARG "" "SHARDS" "LIBS;SPLIT;SPLIT_MORE" ${ARGN})
  # A long program runs in shares side by side (tests/CMakeLists.txt).
  if(NOT ARG_SHARDS AND DEFINED LX_TEST_SHARDS_${name})
    set(ARG_SHARDS ${LX_TEST_SHARDS_${name}})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${LX_LSAN_SOURCE})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  lx_local_standard_templates(${name})
  target_compile_definitions(${name} PRIVATE LX_SOURCE_DIR="${PROJECT_SOURCE_DIR}" LX_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Tests include the layout classes the build writes.
  if(TARGET lx_layouts)
    add_dependencies(${name} lx_layouts)
  endif()
  set(env "LX_SOURCE_DIR=${PROJECT_SOURCE_DIR};FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/platform/pw/res/fonts/fonts.conf")
  set(filter "")
  foreach(split ARG_SPLIT ARG_SPLIT_MORE)
    if(NOT ${split})
      continue()
    endif()
    set(entries ${${split}})
    list(POP_FRONT entries pattern)
    if(filter)
      string(APPEND filter ":${pattern}/*")
    else()
      set(filter "--gtest_filter=-${pattern}/*")
    endif()
    foreach(entry ${entries})
      add_test(NAME ${name}.${entry} COMMAND ${name} --gtest_filter=${pattern}/${entry})
      set_tests_properties(${name}.${entry} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
    endforeach()
  endforeach()
  if(ARG_SHARDS)
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(i RANGE ${last})
      add_test(NAME ${name}.shard${i} COMMAND ${name} --gtest_shuffle ${filter})
      set_tests_properties(${name}.shard${i} PROPERTIES TIMEOUT 900
        ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}")
    endforeach()
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_shuffle ${filter})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 900)
endfunction()

# lx_engine_test(NAME DIR [LIBS lib...]): a GoogleTest program on the real
# web engine. Its tests share one process (the engine's first page costs
# about a second) and engine programs run one at a time.
function(lx_engine_test name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${LX_LSAN_SOURCE})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  lx_local_standard_templates(${name})
  target_compile_definitions(${name} PRIVATE LX_SOURCE_DIR="${PROJECT_SOURCE_DIR}" LX_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name} --gtest_shuffle)
  # The engine's libraries keep process-lifetime allocations: no leak check.
  set_tests_properties(${name} PROPERTIES RESOURCE_LOCK web_engine TIMEOUT 600
    ENVIRONMENT "LX_SOURCE_DIR=${PROJECT_SOURCE_DIR};GTK_A11Y=none;WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1;GSK_RENDERER=cairo;WEBKIT_DISABLE_COMPOSITING_MODE=1;ASAN_OPTIONS=detect_leaks=0")
endfunction()

# lx_read_folder_table(OUT): the rows of cmake/folders.txt, lowest first,
# each as "entry=use;use..." ("=" keeps a row one list element).
function(lx_read_folder_table out)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/folders.txt)
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/folders.txt lines)
  set(rows)
  foreach(line ${lines})
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" "=" row "${line}")
    list(APPEND rows "${row}")
  endforeach()
  set(${out} ${rows} PARENT_SCOPE)
endfunction()

# lx_folder_target(OUT ENTRY): the object library of a src/ entry of the
# folder table (src -> lx_src_top, src/Lumenfold.cpp -> lx_src_Lumenfold).
function(lx_folder_target out entry)
  if(entry STREQUAL "src")
    set(${out} lx_src_top PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "^src/" "" name "${entry}")
  string(REGEX REPLACE "\\.cpp$" "" name "${name}")
  string(REPLACE "/" "_" name "${name}")
  set(${out} lx_src_${name} PARENT_SCOPE)
endfunction()
