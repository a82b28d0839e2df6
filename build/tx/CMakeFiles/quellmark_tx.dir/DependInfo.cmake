
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tx/CwId.cpp" "tx/CMakeFiles/quellmark_tx.dir/CwId.cpp.o" "gcc" "tx/CMakeFiles/quellmark_tx.dir/CwId.cpp.o.d"
  "/work/main/tx/FrameStream.cpp" "tx/CMakeFiles/quellmark_tx.dir/FrameStream.cpp.o" "gcc" "tx/CMakeFiles/quellmark_tx.dir/FrameStream.cpp.o.d"
  "/work/main/tx/ToneSynth.cpp" "tx/CMakeFiles/quellmark_tx.dir/ToneSynth.cpp.o" "gcc" "tx/CMakeFiles/quellmark_tx.dir/ToneSynth.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/build/core/CMakeFiles/quellmark_core.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
