
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/rx/FrameValidator.cpp" "rx/CMakeFiles/quellmark_rx.dir/FrameValidator.cpp.o" "gcc" "rx/CMakeFiles/quellmark_rx.dir/FrameValidator.cpp.o.d"
  "/work/main/rx/Receiver.cpp" "rx/CMakeFiles/quellmark_rx.dir/Receiver.cpp.o" "gcc" "rx/CMakeFiles/quellmark_rx.dir/Receiver.cpp.o.d"
  "/work/main/rx/Spectrum.cpp" "rx/CMakeFiles/quellmark_rx.dir/Spectrum.cpp.o" "gcc" "rx/CMakeFiles/quellmark_rx.dir/Spectrum.cpp.o.d"
  "/work/main/rx/SymbolDecoder.cpp" "rx/CMakeFiles/quellmark_rx.dir/SymbolDecoder.cpp.o" "gcc" "rx/CMakeFiles/quellmark_rx.dir/SymbolDecoder.cpp.o.d"
  "/work/main/rx/ToneChannels.cpp" "rx/CMakeFiles/quellmark_rx.dir/ToneChannels.cpp.o" "gcc" "rx/CMakeFiles/quellmark_rx.dir/ToneChannels.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/core/CMakeFiles/quellmark_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
