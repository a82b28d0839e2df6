file(REMOVE_RECURSE
  "CMakeFiles/quellmark_tx.dir/CwId.cpp.o"
  "CMakeFiles/quellmark_tx.dir/CwId.cpp.o.d"
  "CMakeFiles/quellmark_tx.dir/FrameStream.cpp.o"
  "CMakeFiles/quellmark_tx.dir/FrameStream.cpp.o.d"
  "CMakeFiles/quellmark_tx.dir/ToneSynth.cpp.o"
  "CMakeFiles/quellmark_tx.dir/ToneSynth.cpp.o.d"
  "libquellmark_tx.a"
  "libquellmark_tx.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/quellmark_tx.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
