# 64-bit Windows target: built, installed into the private Wine prefix and tested.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VOX_TRIPLET x86_64-w64-mingw32)
set(VOX_WIDL_ARCH --win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
