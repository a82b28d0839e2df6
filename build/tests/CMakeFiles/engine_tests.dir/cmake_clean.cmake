file(REMOVE_RECURSE
  "CMakeFiles/engine_tests.dir/CharCodeTableTest.cpp.o"
  "CMakeFiles/engine_tests.dir/CharCodeTableTest.cpp.o.d"
  "CMakeFiles/engine_tests.dir/FftTest.cpp.o"
  "CMakeFiles/engine_tests.dir/FftTest.cpp.o.d"
  "CMakeFiles/engine_tests.dir/LoopbackTest.cpp.o"
  "CMakeFiles/engine_tests.dir/LoopbackTest.cpp.o.d"
  "CMakeFiles/engine_tests.dir/ReceiverTest.cpp.o"
  "CMakeFiles/engine_tests.dir/ReceiverTest.cpp.o.d"
  "CMakeFiles/engine_tests.dir/TablesTest.cpp.o"
  "CMakeFiles/engine_tests.dir/TablesTest.cpp.o.d"
  "CMakeFiles/engine_tests.dir/TransmitterTest.cpp.o"
  "CMakeFiles/engine_tests.dir/TransmitterTest.cpp.o.d"
  "engine_tests"
  "engine_tests.pdb"
  "engine_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/engine_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
