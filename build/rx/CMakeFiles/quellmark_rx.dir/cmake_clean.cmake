file(REMOVE_RECURSE
  "CMakeFiles/quellmark_rx.dir/FrameValidator.cpp.o"
  "CMakeFiles/quellmark_rx.dir/FrameValidator.cpp.o.d"
  "CMakeFiles/quellmark_rx.dir/Receiver.cpp.o"
  "CMakeFiles/quellmark_rx.dir/Receiver.cpp.o.d"
  "CMakeFiles/quellmark_rx.dir/Spectrum.cpp.o"
  "CMakeFiles/quellmark_rx.dir/Spectrum.cpp.o.d"
  "CMakeFiles/quellmark_rx.dir/SymbolDecoder.cpp.o"
  "CMakeFiles/quellmark_rx.dir/SymbolDecoder.cpp.o.d"
  "CMakeFiles/quellmark_rx.dir/ToneChannels.cpp.o"
  "CMakeFiles/quellmark_rx.dir/ToneChannels.cpp.o.d"
  "libquellmark_rx.a"
  "libquellmark_rx.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/quellmark_rx.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
