# Labels the discovered tests of one GoogleTest program by their kind; ctest
# reads it after the discovery, with "tests" naming the program's tests and
# "screen_tests" the screen suites and single screen tests (both set by
# tests/CMakeLists.txt).
foreach(test IN LISTS tests)
  # "Prefix/Suite.Name/0" of a parameterised test: drop the prefix and index.
  string(REGEX REPLACE "^[^./]+/" "" plain "${test}")
  string(REGEX REPLACE "/[0-9]+$" "" plain "${plain}")
  string(REGEX REPLACE "[.].*$" "" suite "${plain}")
  list(FIND screen_tests "${suite}" bySuite)
  list(FIND screen_tests "${plain}" byName)
  if(bySuite EQUAL -1 AND byName EQUAL -1)
    set_tests_properties("${test}" PROPERTIES LABELS unit)
  else()
    set_tests_properties("${test}" PROPERTIES LABELS screen)
  endif()
endforeach()
