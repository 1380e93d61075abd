# quillon_add_test(<name> LABEL <core|highlight|ui|e2e> SOURCES <files...> LIBS <targets...> [GUI])
# Registers one QtTest executable with ctest. GUI tests run on the offscreen platform; every test
# gets a private HOME and config folder so no test can touch the developer's real settings.
function(quillon_add_test name)
  cmake_parse_arguments(ARG "GUI" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE
    QUILLON_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    QUILLON_TEST_FAKES="${PROJECT_SOURCE_DIR}/tests/fakes")
  add_test(NAME ${name} COMMAND ${name})
  set(sandbox "${CMAKE_CURRENT_BINARY_DIR}/${name}.home")
  set(env "HOME=${sandbox}" "XDG_CONFIG_HOME=${sandbox}/.config")
  if(ARG_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "${ARG_LABEL}" ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
  file(MAKE_DIRECTORY "${sandbox}/.config")
endfunction()
