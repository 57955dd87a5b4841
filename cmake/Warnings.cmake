# Warnings are on and must stay clean in both targets.
option(VOX_WERROR "Treat warnings as errors" ON)

function(vox_warnings target)
  target_compile_options(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual -Wformat=2 -Wnull-dereference>
    $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra>
    $<$<BOOL:${VOX_WERROR}>:$<$<COMPILE_LANGUAGE:CXX,C>:-Werror>>)
endfunction()
