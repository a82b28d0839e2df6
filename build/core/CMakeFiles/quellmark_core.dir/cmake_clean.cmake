file(REMOVE_RECURSE
  "CMakeFiles/quellmark_core.dir/CharCodeTable.cpp.o"
  "CMakeFiles/quellmark_core.dir/CharCodeTable.cpp.o.d"
  "CMakeFiles/quellmark_core.dir/Fft.cpp.o"
  "CMakeFiles/quellmark_core.dir/Fft.cpp.o.d"
  "CMakeFiles/quellmark_core.dir/FrameCheck.cpp.o"
  "CMakeFiles/quellmark_core.dir/FrameCheck.cpp.o.d"
  "CMakeFiles/quellmark_core.dir/Tables.cpp.o"
  "CMakeFiles/quellmark_core.dir/Tables.cpp.o.d"
  "libquellmark_core.a"
  "libquellmark_core.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/quellmark_core.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
