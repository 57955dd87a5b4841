# GoogleTest is cross-built from Debian's sources. Tests run under Wine through a wrapper
# (tests/wine-run.sh); only the 64-bit build registers them, the 32-bit build compiles them.
enable_testing()

set(VOX_RUN_TESTS OFF)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(VOX_RUN_TESTS ON)
endif()

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(VOX_WINE_RUN ${CMAKE_SOURCE_DIR}/tests/wine-run.sh)

# vox_add_test(NAME <name> SOURCES ... [LIBS ...] [LOCALES ja en])
# Builds one test executable and registers one ctest test per locale; the label is the locale.
function(vox_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LOCALES" ${ARGN})
  if(NOT T_LOCALES)
    set(T_LOCALES ja)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  vox_warnings(${T_NAME})
  if(VOX_RUN_TESTS)
    foreach(loc ${T_LOCALES})
      add_test(NAME ${T_NAME}.${loc} COMMAND ${VOX_WINE_RUN} $<TARGET_FILE:${T_NAME}>)
      set_tests_properties(${T_NAME}.${loc} PROPERTIES LABELS ${loc} TIMEOUT 600)
    endforeach()
  endif()
endfunction()

# vox_add_script_test(NAME <name> COMMAND <program and args...> [LOCALES ja en])
# Registers a test that runs a Windows program (for instance cscript with a script file).
function(vox_add_script_test)
  cmake_parse_arguments(T "" "NAME" "COMMAND;LOCALES" ${ARGN})
  if(NOT T_LOCALES)
    set(T_LOCALES ja)
  endif()
  if(VOX_RUN_TESTS)
    foreach(loc ${T_LOCALES})
      add_test(NAME ${T_NAME}.${loc} COMMAND ${VOX_WINE_RUN} ${T_COMMAND})
      set_tests_properties(${T_NAME}.${loc} PROPERTIES LABELS ${loc} TIMEOUT 600)
    endforeach()
  endif()
endfunction()
