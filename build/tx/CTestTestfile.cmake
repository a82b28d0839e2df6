# CMake generated Testfile for 
# Source directory: /work/main/tx
# Build directory: /work/main/build/tx
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
