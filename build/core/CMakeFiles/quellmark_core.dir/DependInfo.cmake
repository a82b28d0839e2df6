
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/core/CharCodeTable.cpp" "core/CMakeFiles/quellmark_core.dir/CharCodeTable.cpp.o" "gcc" "core/CMakeFiles/quellmark_core.dir/CharCodeTable.cpp.o.d"
  "/work/main/core/Fft.cpp" "core/CMakeFiles/quellmark_core.dir/Fft.cpp.o" "gcc" "core/CMakeFiles/quellmark_core.dir/Fft.cpp.o.d"
  "/work/main/core/FrameCheck.cpp" "core/CMakeFiles/quellmark_core.dir/FrameCheck.cpp.o" "gcc" "core/CMakeFiles/quellmark_core.dir/FrameCheck.cpp.o.d"
  "/work/main/core/Tables.cpp" "core/CMakeFiles/quellmark_core.dir/Tables.cpp.o" "gcc" "core/CMakeFiles/quellmark_core.dir/Tables.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
