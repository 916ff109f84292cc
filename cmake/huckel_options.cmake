# The compile options of the project's own code, carried by one interface
# library that every target of ours links, so that a target gets them whether
# or not it sits in this directory tree (the fuzz build includes this file too)
# and code from outside (RDKit's headers, GoogleTest) is never held to them.
#
# Every stored quantity is a float and every formula is carried in the x87
# extended type: contraction into fused multiply-adds or fast-math would change
# the rounding points the results depend on.

option(HUCKEL_WERROR "Treat compiler warnings as errors (the test script and CI turn it on)" OFF)
option(HUCKEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(huckel_options INTERFACE)
# Sources include the project's headers by their path from the top of the tree.
get_filename_component(HUCKEL_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
target_include_directories(huckel_options INTERFACE ${HUCKEL_SOURCE_ROOT})
target_compile_options(huckel_options INTERFACE -Wall -Wextra -ffp-contract=off -fno-fast-math)
if(HUCKEL_WERROR)
  target_compile_options(huckel_options INTERFACE -Werror)
endif()
# GCC 12 at -O3 warns of overlapping copies inside std::string's own inlined
# code, where none can happen; the warning is kept for every other compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(huckel_options INTERFACE -Wno-restrict)
endif()
if(HUCKEL_SANITIZE)
  target_compile_options(huckel_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(huckel_options INTERFACE -fsanitize=address,undefined)
endif()

# The console programs are linked statically, C library included: loading and relocating
# shared libraries at every start costs more than a small dialogue's whole computation, and
# a static program starts faster than a plain C program linked against the shared C library
# (bench/process_start.cpp measures both). The sanitizers need the shared runtime, and a
# Debug build keeps it so that memcheck sees every allocation; both link the C++ runtime
# statically only.
function(huckel_console_program target)
  target_link_libraries(${target} PRIVATE huckel_options)
  if(NOT HUCKEL_SANITIZE)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc $<$<NOT:$<CONFIG:Debug>>:-static>)
  endif()
endfunction()
