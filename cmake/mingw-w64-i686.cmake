# 32-bit Windows target: built on every run to keep the code correct for both widths; the
# machines that run the tests cannot execute 32-bit programs.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VOX_TRIPLET i686-w64-mingw32)
set(VOX_WIDL_ARCH --win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
