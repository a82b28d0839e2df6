
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/CharCodeTableTest.cpp" "tests/CMakeFiles/engine_tests.dir/CharCodeTableTest.cpp.o" "gcc" "tests/CMakeFiles/engine_tests.dir/CharCodeTableTest.cpp.o.d"
  "/work/main/tests/FftTest.cpp" "tests/CMakeFiles/engine_tests.dir/FftTest.cpp.o" "gcc" "tests/CMakeFiles/engine_tests.dir/FftTest.cpp.o.d"
  "/work/main/tests/LoopbackTest.cpp" "tests/CMakeFiles/engine_tests.dir/LoopbackTest.cpp.o" "gcc" "tests/CMakeFiles/engine_tests.dir/LoopbackTest.cpp.o.d"
  "/work/main/tests/ReceiverTest.cpp" "tests/CMakeFiles/engine_tests.dir/ReceiverTest.cpp.o" "gcc" "tests/CMakeFiles/engine_tests.dir/ReceiverTest.cpp.o.d"
  "/work/main/tests/TablesTest.cpp" "tests/CMakeFiles/engine_tests.dir/TablesTest.cpp.o" "gcc" "tests/CMakeFiles/engine_tests.dir/TablesTest.cpp.o.d"
  "/work/main/tests/TransmitterTest.cpp" "tests/CMakeFiles/engine_tests.dir/TransmitterTest.cpp.o" "gcc" "tests/CMakeFiles/engine_tests.dir/TransmitterTest.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/rx/CMakeFiles/quellmark_rx.dir/DependInfo.cmake"
  "/work/main/build/tx/CMakeFiles/quellmark_tx.dir/DependInfo.cmake"
  "/work/main/build/core/CMakeFiles/quellmark_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
