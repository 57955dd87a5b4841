# What both Windows targets share; the target's toolchain file sets VOX_TRIPLET, the processor
# and the widl architecture first.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER   ${VOX_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VOX_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${VOX_TRIPLET}-windres)
set(VOX_WIDL           ${VOX_TRIPLET}-widl)
# stdole2.tlb, which the type library imports, is the same for both widths.
set(VOX_WINE_DLLS      /usr/lib/x86_64-linux-gnu/wine/x86_64-windows)
set(CMAKE_FIND_ROOT_PATH /usr/${VOX_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
