# kelmora_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI])
# One GoogleTest executable per module. GUI tests run their QApplication on
# the offscreen platform (in the sanitizer build too).
function(kelmora_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_GUI AND NOT KELMORA_BUILD_UI)
    return()
  endif()
  if(ARG_GUI)
    add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/gui_test_main.cpp)
    target_link_libraries(${name} PRIVATE kelmora_options ${ARG_LIBS} Qt6::Widgets GTest::gtest GTest::gmock)
  else()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE kelmora_options ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  endif()
  target_compile_definitions(${name} PRIVATE
    KELMORA_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    KELMORA_REFERENCE_DIR="${KELMORA_REFERENCE_DIR}"
    KELMORA_BUILD_DATA_DIR="${KELMORA_DATA_DIR}")
  set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KELMORA_REGISTRY=${CMAKE_BINARY_DIR}/test-registry-unused.reg")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()
